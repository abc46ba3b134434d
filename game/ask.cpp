// The play-again dialog: "[Y]es" or "[N]o" by key or by a click in its cell.
#include <cstdint>

#include "board/board.h"
#include "display/graphics.h"
#include "game/game.h"
#include "include/game_state.h"
#include "input/conio.h"
#include "input/mouse.h"

namespace {

void draw_dialog() {
    setcolor(LIGHTBLUE);
    settextjustify(JUSTIFY_CENTER, JUSTIFY_CENTER);
    for (int depth = 1; depth <= 4; ++depth) bar3d(midx - 175, midy - 30, midx + 250, midy + 30, depth, 1);
    settextstyle(FONT_BOLD, TEXT_HORIZONTAL, 2);
    outtextxy(midx - 58, midy - 7, "Play again?");
    outtextxy(midx + 105, midy - 7, "[Y]es");
    outtextxy(midx + 205, midy - 7, "[N]o");
    line(midx + 50, midy + 30, midx + 50, midy - 30);
    line(midx + 150, midy + 30, midx + 150, midy - 30);
}

// The hit boxes are fixed screen pixels, one pixel inside the two cells of
// the 640 x 480 dialog; both ends are excluded, so x = 470 answers neither.
bool in_yes_cell(int16_t mx, int16_t my) { return 370 < mx && mx < 470 && 210 < my && my < 270; }
bool in_no_cell(int16_t mx, int16_t my) { return 470 < mx && mx < 570 && 210 < my && my < 270; }

}  // namespace

int ask() {
    mouse mouse;
    draw_dialog();
    mouse.show();
    // The answer is taken while the button is still down: the dialog does
    // not wait for the release.
    for (;;) {
        int16_t k = static_cast<int16_t>(kbhit());
        if (k == 0) {
            if (mouse.button() != 1) continue;
            int16_t mx = static_cast<int16_t>(mouse.x());
            int16_t my = static_cast<int16_t>(mouse.y());
            if (in_yes_cell(mx, my) && mouse.button() == 1) break;
            if (in_no_cell(mx, my) && mouse.button() == 1) return 0;
            continue;
        }
        k = static_cast<int16_t>(getch());
        if (k == 'Y' || k == 'y') break;
        if (k == 'N' || k == 'n') return 0;
    }
    reset();
    return 1;
}
