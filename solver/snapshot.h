// The solver's start snapshot and the board turned half a turn.
#pragma once

void initboard2();         // board2 = the triangle cells of board
void setupboard();         // board = the triangle cells of board2
void makeboardbackward();  // board = board2 turned half a turn
void fixvar();             // turns the hint digits fx, fy, d back from the rotated board
void gotoeachmove();       // turns every stored set back from the rotated board
void fixregular();         // turns movetble2[current_move][current_set] back
