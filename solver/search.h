// The depth-first move search shared by every question the solver answers.
//
// The path is an explicit stack (movetbl) rather than recursion; jumps are
// applied to and taken back from `board` in place. A level that resumes keeps
// the direction it reached as the starting direction for every later cell, so
// the search is narrow on purpose: it can miss a solution, never invent one.
//
// A scan step can be taken in two ways that give the same jump every time:
// by walking the grid cell by cell with find_move (the reference), or from
// the jump tables over the board's 15-bit peg pattern (solver/jump_tables.h),
// which is what the searches use unless told otherwise.
#pragma once

#include <cstdint>

#include "include/game_state.h"

void init_movetbl();
int8_t find_move(int8_t x0, int8_t y0, int8_t dir);
int8_t nextmove();        // resumes the current level in row order
int8_t nextmovepatch1();  // resumes the current level in column order
int8_t nextmove_grid();   // the same two steps, always by the grid scan
int8_t nextmovepatch1_grid();

// How nextmove and nextmovepatch1, and the search loop with them, find their
// jumps: from the jump tables (the default) or by the grid scan. The results
// and every state the searches leave are the same either way; the grid scan
// is kept to compare and to measure against.
enum class scan_method { tables, grid };
extern scan_method search_scan;
void movepeg();   // applies movetbl[current_move], then current_move + 1
void moveback();  // current_move - 1 and takes that jump back

// The search loop every search shares: sets current_move = 0 and searches the
// position on `board` until current_move is -1, leaving `board` as it found it
// and the resume points it used cleared. next is nextmove or nextmovepatch1. With apply_all the
// search applies every jump (the full solve), otherwise only until the first
// solution (the queries). on_solution runs at each solution; on_jump_found at
// every jump the scan finds; both may read any state but must leave `board`
// alone, since the search applies and takes back its jumps itself. count_tally makes it count `tally` as the
// full solve does. Returns the found flag `yes`: 0 once a solution was found.
// Callers name what they set (designated initialisers); the rest stays off.
struct search_options {
    int8_t (*next)() = nullptr;
    bool apply_all = false;
    bool count_tally = false;
    void (*on_solution)() = nullptr;
    void (*on_jump_found)() = nullptr;
};
int16_t run_search(const search_options& options);
