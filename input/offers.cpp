// The offers of the game's waits, as tables.
#include "input/offers.h"

#include "state/game_state.h"

namespace offers {

namespace {

using offer::Command;
using offer::table;

constexpr Command HINT{"h", "Hint"}, SOLVE{"s", "Solve"}, UNDO{"u", "Undo"}, QUIT{"q", "Quit"};
// The keypad's keys, read row by row as the drawing beside the board shows them.
constexpr Command UP_LEFT{"7", "up-left", true}, UP_RIGHT{"9", "up-right", true}, LEFT{"4", "left", true},
    RIGHT{"6", "right", true}, DOWN_LEFT{"1", "down-left", true}, DOWN_RIGHT{"3", "down-right", true};

constexpr const char* TAP_PEG = "Tap the peg to move, or a button.";
constexpr const char* TAP_LANDING = "Tap the hole to jump to.";
constexpr const char* TAP_ON = "Tap to continue.";

constexpr Command MOVE_SOLVABLE[] = {HINT, SOLVE, UNDO, QUIT};
constexpr Command MOVE_UNSOLVABLE[] = {UNDO, QUIT};
// Undo is left out because getmove tests for u only on its first answer; typed here, the letter
// would be read as a row.
constexpr Command ROW_SOLVABLE[] = {HINT, SOLVE, QUIT};
constexpr Command ROW_UNSOLVABLE[] = {QUIT};
// The keypad digits 2, 5 and 0 are not offered, since translate_dir turns them into '8', which is
// no direction.
constexpr Command DIRECTION_SOLVABLE[] = {HINT, SOLVE, QUIT,      UP_LEFT,   UP_RIGHT,
                                          LEFT, RIGHT, DOWN_LEFT, DOWN_RIGHT};
constexpr Command DIRECTION_UNSOLVABLE[] = {QUIT, UP_LEFT, UP_RIGHT, LEFT, RIGHT, DOWN_LEFT, DOWN_RIGHT};
// The wait takes any key, so the space merely stands for one.
constexpr Command GO_ON[] = {{" ", "Continue"}};
constexpr Command STEP[] = {{" ", "Next"}, QUIT};
constexpr Command NEXT[] = {{" ", "Next"}};
constexpr Command ANSWERS[] = {{"y", "Yes"}, {"n", "No"}};

// Unsolvable comes first in each pair, because solvable() is the index: Solve == 0 picks element
// 0, any other value element 1.
constexpr offer::Table MOVE[2] = {table("move", TAP_PEG, MOVE_UNSOLVABLE),
                                  table("move", TAP_PEG, MOVE_SOLVABLE)};
// No tap text, as getmove reads the row with getch alone and a click would go unanswered.
constexpr offer::Table ROW[2] = {table("row", "", ROW_UNSOLVABLE), table("row", "", ROW_SOLVABLE)};
constexpr offer::Table DIRECTION[2] = {table("direction", TAP_LANDING, DIRECTION_UNSOLVABLE),
                                       table("direction", TAP_LANDING, DIRECTION_SOLVABLE)};

// The letters answer to Solve != 0, as move entry reads them.
int solvable() { return Solve != 0 ? 1 : 0; }

}  // namespace

// The extern declarations in the header give these const tables external linkage; without them
// each would be local to this file.
const offer::Table START_HOLE = table("start-hole", "Tap the hole that starts empty.");
const offer::Table START_HOLE_ROW = table("start-hole", "");
const offer::Table CONTINUE = table("continue", TAP_ON, GO_ON);
const offer::Table REPLAY_STEP = table("replay", "Tap to see the next move.", STEP);
const offer::Table NEXT_SET = table("next-set", TAP_ON, NEXT);
const offer::Table DIALOG = table("dialog", "Tap Yes or No.", ANSWERS);

// Solve is read at the call, so a reference already handed out does not follow a later change;
// getmove asks anew at each prompt.
const offer::Table& move_prompt() { return MOVE[solvable()]; }
const offer::Table& row_prompt() { return ROW[solvable()]; }
const offer::Table& direction_prompt() { return DIRECTION[solvable()]; }

}  // namespace offers
