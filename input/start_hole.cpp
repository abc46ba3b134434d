// Choosing the starting hole of a new game.
#include "input/start_hole.h"

#include "board/board.h"
#include "display/board_screen.h"
#include "graphics/graphics.h"
#include "input/offers.h"
#include "input/prompt.h"
#include "input/waits.h"
#include "services/conio.h"
#include "services/mouse.h"
#include "state/game_state.h"

namespace {

void ask_for_y() { ask_at(0, 100, "Input Y Coordinate of empty", 115, "hole to start at:"); }

}  // namespace

void makehole() {
    preboard();
    // Each attempt starts on a freshly drawn screen; an entry that names no
    // hole is simply asked for again.
    do {
        printboard2();
    } while (gethole() != 0);
    int x = digit_value(fx);
    int y = digit_value(fy);
    newboard();
    board[x][y] = CELL_EMPTY;
}

int gethole() {
    mouse mouse;
    mouse.show();
    setcolor(WHITE);
    ask_at(0, 70, "Input X Coordinate of empty", 85, "hole to start at:");

    offer::Scope offer(offers::START_HOLE);
    char q = waitpress2();
    if (q != 0) {
        // After a typed X only a typed Y counts: nothing blinks, clicks go unseen.
        fx = q;
        echo(fx);
        ask_for_y();
        offer.now(offers::START_HOLE_ROW);
        fy = static_cast<char>(getch());
    } else {
        echo(fx);  // the click has already set fx and fy
    }
    if (mouseact == 1) ask_for_y();
    echo(fy);
    mouseact = 0;

    int x = digit_value(fx);
    int y = digit_value(fy);
    mouse.hide();
    // The board is full here, so this accepts exactly the fifteen holes.
    return (x < BOARD_W && y < BOARD_H && board[x][y] == CELL_PEG) ? 0 : 1;
}
