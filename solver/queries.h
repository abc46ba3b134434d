// Questions asked during play: solvable?, any jump left?, which jump to hint.
#pragma once

#include <cstdint>

int16_t solve2();         // 1 when the searches find a way down to one peg
int16_t solvepatch2();    // 0 when the column-order search finds a solution
int16_t solvepatch2_b();  // the same on the rotated board
int16_t solve3();         // 1 when no jump at all is possible
int16_t solve4();         // 1 when a hint was recorded in xhint, yhint, dhint
int16_t solvepatch4();
int16_t solvepatch4_b();
void hintstore();
void hint();  // fx, fy, d = the hint as digit characters

// Set by solve4: the recorded hint came from its third search, on the
// rotated board, and must be turned back before it is played.
extern bool hint_from_rotated;

// Which of the last solve2's searches found its solution (SEARCH_* of
// search.h, SEARCH_NONE when none did). The full solve runs the same
// searches in the same order, so the solver tool starts its full solve
// there instead of walking again the searches that found nothing.
extern int16_t solve2_search;
