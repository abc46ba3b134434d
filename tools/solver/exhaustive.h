// A plain exhaustive check: can a position be reduced to one peg by any sequence of jumps?
//
// This is a checker beside the game's narrow searches, with its own jump
// table, so that the two can be compared.
#pragma once

#include "tools/solver/position.h"

bool exhaustive_solvable(position_mask mask);
