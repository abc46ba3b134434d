// What each wait of the game offers the player (platform/offer.h): its
// commands with their keys, in the order a page shows them, and what a tap
// or click on the picture does there. Each command does exactly what its
// label says at that wait; the keys a wait reads beyond these are the
// digits its prompt asks for, and any key where a wait takes any.
#pragma once

#include "platform/offer.h"

namespace offers {

// The starting hole: a click on a hole chooses it; after a typed column
// only a typed row counts.
extern const offer::Table START_HOLE;
extern const offer::Table START_HOLE_ROW;
// Move entry's three prompts, as the solver's verdict (Solve) has them now:
// Hint and Solve only while it finds a solution, Undo only at the first.
const offer::Table& move_prompt();
const offer::Table& row_prompt();
const offer::Table& direction_prompt();
// "Invalid move!": any key or click goes on, and does nothing else.
extern const offer::Table CONTINUE;
// The replay's steps: any key or click shows the next jump, q ends it (so
// does a click on its Quit button); at "Next solution set." everything goes on.
extern const offer::Table REPLAY_STEP;
extern const offer::Table NEXT_SET;
// The play-again question.
extern const offer::Table DIALOG;

}  // namespace offers
