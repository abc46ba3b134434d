// The end-of-game rating: the final position with a verdict on the pegs left.
#include "board/board.h"
#include "display/board_screen.h"
#include "display/layout.h"
#include "game/game_internal.h"
#include "graphics/graphics.h"
#include "platform/screen_text.h"
#include "state/game_state.h"

// 1, 2 and 3 pegs each have their verdict; any other count the last one.
const char* rating_text(int16_t pegs) {
    const int verdict = pegs >= 1 && pegs <= 3 ? pegs - 1 : 3;
    return RATING_BOX.verdicts[verdict];
}

void show_rating() {
    printboard();
    settextjustify(JUSTIFY_CENTER, JUSTIFY_CENTER);
    setcolor(RED);
    // Four boxes of growing depth on one rectangle make a thick bevel; the
    // face takes the solid white fill the board drawing left selected.
    const rating_layout& R = RATING_BOX;
    for (int depth = 1; depth <= 4; ++depth)
        bar3d(midx + R.left, midy + R.top, midx + R.right, midy + R.bottom, depth, 1);
    settextstyle(FONT_BOLD, TEXT_HORIZONTAL, R.size);
    screen_text::Marking verdict(screen_text::Role::Status);
    outtextxy(midx, midy + R.text_dy, rating_text(totalpegs()));
}
