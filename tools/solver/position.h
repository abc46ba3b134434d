// Positions as the solver tool reads and writes them: 15 characters, x a peg, o an empty hole.
//
// A position is also held as a 15-bit mask, bit i set when the i-th cell of
// the fifteen-cell order (apex first, then row by row) holds a peg.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "state/game_state.h"

using position_mask = uint16_t;
constexpr int POSITION_CELLS = HOLES;
constexpr position_mask FULL_BOARD = 0x7fff;

// Parses one line. Returns true and sets mask, or false with a message that
// says what is wrong (length, a character, no peg at all). Lengths and places
// count characters of the line read as UTF-8 (utf8.h), not bytes.
bool parse_position(std::string_view line, position_mask& mask, std::string& error);

// "expected 15 characters (...), got <what>": the message for a line of the
// wrong length, also used for blank and overlong lines.
std::string length_error(const std::string& what);

std::string position_text(position_mask mask);
int peg_count(position_mask mask);

// The board with only the i-th hole of the fifteen-cell order empty.
position_mask start_board(int empty_index);

// Puts the position on `board` (all other cells ' '), and reads it back.
void load_position(position_mask mask);
position_mask board_position();
