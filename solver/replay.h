// The replay of the stored solutions, one jump per key press or click.
#pragma once

#include <cstdint>

int16_t replay2();  // always 0
void movepeg3();    // plays movetbl[current_move] on board and color
