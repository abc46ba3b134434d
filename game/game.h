// Game flow: start-up, the loop over games, the turn loop and the play-again dialog.
#pragma once

// What play() answers: the game is over (won, stuck or quit), the player
// asked for the solution, or undid the position the game started from.
enum : int { PLAY_OVER = 0, PLAY_SOLVE = 1, PLAY_UNDO = 3 };

void zarnel_main();  // the whole program: start-up, game after game, the end
int play();          // one game's turns: PLAY_OVER (over or Quit), PLAY_SOLVE, PLAY_UNDO
int ask();           // the play-again dialog: 1 play again (reset done), 0 stop

// Ends the program the way "[N]o" does: pointer hidden, screen cleared,
// graphics closed, text screen cleared. Used after the window was closed.
void end_program();
