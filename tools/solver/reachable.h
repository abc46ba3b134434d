// The positions that can arise in play: everything the player's jumps reach from the fifteen start boards.
#pragma once

#include <vector>

#include "tools/solver/position.h"

// Each position once, start boards first (in the order of their empty hole),
// then by falling peg count in the order they are first reached.
std::vector<position_mask> reachable_positions();
