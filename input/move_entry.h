// Move entry: reads one move or command from the player.
#pragma once

// What getmove() answers: a move in fx, fy and d (checked by the caller),
// Solve, Quit, or an Undo it has already done.
enum : int { MOVE_PLAY = 0, MOVE_SOLVE = 1, MOVE_QUIT = 2, MOVE_UNDO = 4 };

int getmove();         // MOVE_PLAY, MOVE_SOLVE, MOVE_QUIT or MOVE_UNDO
void translate_dir();  // keypad digit in d -> direction code
void other_coord();    // landing-hole click -> gx, gy, then find_d
void find_d();         // d from fx, fy, gx, gy
