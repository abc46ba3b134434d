// The turn loop of one game: solver verdict, board, one move or command, the rules.
#include <cstdint>

#include "board/board.h"
#include "display/board_screen.h"
#include "game/game.h"
#include "game/game_internal.h"
#include "graphics/graphics.h"
#include "input/move_entry.h"
#include "input/offers.h"
#include "platform/screen_text.h"
#include "services/conio.h"
#include "services/keyboard.h"
#include "services/mouse.h"
#include "services/wait_reads.h"
#include "solver/queries.h"
#include "state/game_state.h"

namespace {

// The message stays until the next turn redraws the board. A held button
// keeps it up until released, and the key that dismissed it is eaten so it
// cannot become the next turn's input.
void invalid_move(mouse& mouse) {
    settextjustify(JUSTIFY_CENTER, JUSTIFY_CENTER);
    setcolor(RED);
    {
        screen_text::Marking prompt(screen_text::Role::Prompt);
        outtextxy(midx, midy, "Invalid move!");
        outtextxy(midx, midy + 12, "Press a key to continue...");
    }
    offer::Scope offer(offers::CONTINUE);
    int16_t k;
    {
        const wait_reads wait(reads::keys_and_button);
        for (;;) {
            k = static_cast<int16_t>(kbhit());
            if (k != 0 || mouse.button() == 1) break;
        }
    }
    for (const wait_reads release(reads::button); mouse.button() == 1;) {
    }
    if (k != 0) getch();
}

}  // namespace

void status_line() {
    screen_text::Marking verdict(screen_text::Role::Status);
    if (Solve == 1) {
        setcolor(GREEN);
        outtextxy(420, 120, "Still more solutions...");
    } else {
        setcolor(RED);
        outtextxy(420, 120, "No possible solutions left!");
    }
}

int play() {
    mouse mouse;
    prepare_color();
    undo_store();
    for (;;) {
        Solve = solve2();
        flush_kb();  // keys typed while the solver thought are dropped
        printboard();
        status_line();
        mouse.show();
        int tnt = getmove();
        mouse.hide();
        if (tnt == MOVE_SOLVE) return PLAY_SOLVE;
        if (tnt == MOVE_QUIT) return PLAY_OVER;
        if (tnt == MOVE_UNDO) {
            undomove();  // getmove has restored the snapshot already; this changes nothing
            return PLAY_UNDO;
        }
        if (test_move(fx, fy, d) == 1) {
            undo_store();
            movepeg2();
        } else {
            invalid_move(mouse);
        }
        flush_kb();
        if (totalpegs() == 1) return PLAY_OVER;
        if (solve3() != 0) return PLAY_OVER;
    }
}
