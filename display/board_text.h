// The board in words, for the screen's text record: which holes hold pegs,
// which are empty and which peg is red (picked, or just landed).
#pragma once

#include <string>

// The board as drawpegs has just drawn it, from board and active: one line
// for the pegs, one for the empty holes, and one for a red peg when there is
// one. Holes are named as they are typed, column then row ("4 0").
std::string board_words();

// Puts board_words() into the screen's text record as the picture's
// description; drawpegs calls it after every drawing of the whole board.
void describe_board();
