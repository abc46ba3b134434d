// Waiting for a key or a click, and a click turned into cell digits.
#pragma once

char waitpress2();   // the key's character, or 0 after a click mapped into fx, fy
char waitpress3();   // the key's character; after a click 'q' if the Quit box was touched, else 0
void mouse_input();  // fx, fy from the pointer, then waits for release
