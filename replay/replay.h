// The replay of the stored solutions, one jump per key press or click.
#pragma once

#include <cstdint>

int16_t replay2();  // always 0
void movepeg3();    // plays movetbl[current_move] on board and color

// The Solve command: collect_solutions() (solver/full_solve.h), then the
// replay. Lives here, with the drawing, so that the searches link without
// any graphics.
void solve();
