// Choosing the starting hole of a new game.
#pragma once

void makehole();  // full board, the player names the empty hole
int gethole();    // one attempt: 0 when it names a hole, 1 otherwise
