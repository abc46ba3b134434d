// The program itself: start-up, game after game, and the end.
#include <cstdint>

#include "board/board.h"
#include "game/game.h"
#include "game/game_internal.h"
#include "graphics/graphics.h"
#include "input/start_hole.h"
#include "replay/replay.h"
#include "services/conio.h"
#include "services/keyboard.h"
#include "services/mouse.h"
#include "state/game_state.h"

void play_games() {
    mouse mouse;
    int16_t to_solve = 0;
    prepare_color();
    mouse.reset();  // a missing mouse leaves every wait keyboard-driven
    for (;;) {
        numlock_on();
        setcolor(getmaxcolor());
        // After an Undo the same game goes on from the restored position.
        if (to_solve != PLAY_UNDO) makehole();
        to_solve = static_cast<int16_t>(play());
        if (to_solve == PLAY_UNDO) continue;
        if (to_solve == PLAY_SOLVE) {
            solve_active = 1;
            solve();
        } else if (to_solve == PLAY_OVER) {
            show_rating();
        }
        if (ask() == 0) return;
    }
}

void zarnel_main() {
    start_up();
    play_games();
    end_program();
}

void end_program() {
    mouse mouse;
    mouse.hide();
    cleardevice();
    closegraph();
    clrscr();
}
