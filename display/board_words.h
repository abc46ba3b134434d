// The board in words, for the screen's text record: its shape, which holes
// hold pegs, which are empty and which peg is red (picked, or just landed).
#pragma once

// The board as drawpegs has just drawn it, from board and active: a line
// for the shape and the counts, then a line for each row from the top, its
// holes left to right ("Row 1: 3 1 peg, 5 1 empty."). A hole is named as
// it is typed, column then row, the two digits joined by a no-break space
// so that no line breaks between them. The text lives in a buffer of its
// own, rewritten at each call: nothing is allocated.
const char* board_words();

// Puts board_words() into the screen's text record as the picture's
// description; drawpegs calls it after every drawing of the whole board.
void describe_board();
