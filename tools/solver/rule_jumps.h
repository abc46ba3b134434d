// The jumps the game's move rules allow on the triangle, as bits of the fifteen-cell order.
#pragma once

#include <array>

#include "tools/solver/position.h"

// A jump as bits of the fifteen-cell order; none where `to` is 0.
struct jump_bits {
    position_mask from = 0, over = 0, to = 0;
};

// For each cell (fifteen-cell order) and direction '0' to '5', the jump
// test_move allows there when its two cells hold pegs and its landing hole
// is empty. Worked out once, from the rules themselves.
using rule_jumps = std::array<std::array<jump_bits, 6>, POSITION_CELLS>;
const rule_jumps& jumps_of_the_rules();

// Whether the position has a legal jump at all: what solve3 answers (1 when
// there is none), without its search.
bool has_jump(position_mask mask);
