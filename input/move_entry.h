// Move entry: reads one move or command from the player.
#pragma once

int getmove();        // 0 move in fx, fy, d; 1 Solve; 2 Quit; 4 Undo (done)
void translate_dir(); // keypad digit in d -> direction code
void other_coord();   // landing-hole click -> gx, gy, then find_d
void find_d();        // d from fx, fy, gx, gy
