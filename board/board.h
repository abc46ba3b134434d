// Board model, move rules and undo: the operations on the per-cell grids.
//
// None of these draw anything. They work on the globals of state/game_state.h.
#pragma once

#include <cstdint>

#include "state/game_state.h"

void preboard();                                 // every cell ' ', then the fifteen holes 'x'
void newboard();                                 // the same as preboard
int16_t test_move(char x2, char y2, char dir2);  // 1 valid (fills `move`), 0 invalid
void movepeg2();                                 // carries out `move` on board, active and color
int16_t totalpegs();                             // number of 'x' cells
void undo_store();                               // undobuff = the fifteen holes of board
void undomove();                                 // board = the snapshot in undobuff
void reset();                                    // the game state between games
void prepare_color();                            // color = home colours
void color_store();                              // colorstore = color
void color_restore();                            // color = colorstore
void activeclr();                                // every highlight mark cleared
void red_store();                                // active2 = active (unused)
void red_restore();                              // active = active2 (unused)

// True for the fifteen cells of the triangle.
bool is_hole(int x, int y);
