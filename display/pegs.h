// Pegs in their colours, the red highlight and the blink loops.
#pragma once

extern int pegpoly[6];  // the body of the peg being drawn

void drawpegs();        // every peg on the board
void drawpegs3(int n);  // the marked pegs only: own colours when n = 1, red otherwise
void blink();           // blinks marked pegs until a key waits or the left button is down
void blink2();          // blinks until a key waits
void blink3();          // waits for release, blinks as blink, then clears the marks
void drawpegs2();       // a peg at every empty hole (unused)
