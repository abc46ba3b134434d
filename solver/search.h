// The depth-first move search shared by every question the solver answers.
//
// The path is an explicit stack (movetbl) rather than recursion; jumps are
// applied to and taken back from `board` in place. A level that resumes keeps
// the direction it reached as the starting direction for every later cell, so
// the search is narrow on purpose: it can miss a solution, never invent one.
#pragma once

#include <cstdint>

#include "include/game_state.h"

void init_movetbl();
int8_t find_move(int8_t x0, int8_t y0, int8_t dir);
int8_t nextmove();        // resumes the current level in row order
int8_t nextmovepatch1();  // resumes the current level in column order
void movepeg();           // applies movetbl[current_move], then current_move + 1
void moveback();          // current_move - 1 and takes that jump back

// The search loop every search shares: sets current_move = 0 and searches the
// position on `board` until current_move is -1, leaving `board` as it found it
// and the resume points it used cleared. next is nextmove or nextmovepatch1. With apply_all the
// search applies every jump (the full solve), otherwise only until the first
// solution (the queries). on_solution runs at each solution; on_jump_found at
// every jump the scan finds. count_tally makes it count `tally` as the full
// solve does. Returns the found flag `yes`: 0 once a solution was found.
struct search_options {
    int8_t (*next)();
    bool apply_all;
    bool count_tally;
    void (*on_solution)();
    void (*on_jump_found)();
};
int16_t run_search(const search_options& options);
