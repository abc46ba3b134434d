// The end-of-game rating: the final position with a verdict on the pegs left.
#include "board/board.h"
#include "display/board_screen.h"
#include "display/graphics.h"
#include "game/game_internal.h"
#include "include/game_state.h"

const char* rating_text(int16_t pegs) {
    switch (pegs) {
        case 1: return "You're a genius!";
        case 2: return "You're pretty smart!";
        case 3: return "Nice try... ";
        default: return "No comment...";
    }
}

void show_rating() {
    printboard();
    settextjustify(JUSTIFY_CENTER, JUSTIFY_CENTER);
    setcolor(RED);
    // Four boxes of growing depth on one rectangle make a thick bevel; the
    // face takes the solid white fill the board drawing left selected.
    for (int depth = 1; depth <= 4; ++depth) bar3d(midx - 200, midy + 100, midx + 200, midy + 170, depth, 1);
    settextstyle(FONT_BOLD, TEXT_HORIZONTAL, 2);
    outtextxy(midx, midy + 130, rating_text(totalpegs()));
}
