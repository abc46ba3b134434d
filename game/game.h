// Game flow: start-up, the loop over games, the turn loop and the play-again dialog.
#pragma once

void zarnel_main();  // the whole program: start-up, game after game, the end
int play();          // one game's turns: 0 over or Quit, 1 Solve, 3 Undo
int ask();           // the play-again dialog: 1 play again (reset done), 0 stop

// Ends the program the way "[N]o" does: pointer hidden, screen cleared,
// graphics closed, text screen cleared. Used after the window was closed.
void end_program();
