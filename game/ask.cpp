// The play-again dialog: "[Y]es" or "[N]o" by key or by a click in its cell.
#include <cstdint>

#include "board/board.h"
#include "display/layout.h"
#include "game/game.h"
#include "graphics/graphics.h"
#include "input/offers.h"
#include "platform/screen_text.h"
#include "services/conio.h"
#include "services/mouse.h"
#include "state/game_state.h"

namespace {

constexpr const dialog_layout& D = PLAY_AGAIN;

void draw_text(const centred_text& t) { outtextxy(midx + t.dx, midy + t.dy, t.text); }

void draw_dialog() {
    setcolor(LIGHTBLUE);
    settextjustify(JUSTIFY_CENTER, JUSTIFY_CENTER);
    for (int depth = 1; depth <= 4; ++depth)
        bar3d(midx + D.left, midy + D.top, midx + D.right, midy + D.bottom, depth, 1);
    settextstyle(FONT_BOLD, TEXT_HORIZONTAL, D.question.size);
    {
        screen_text::Marking prompt(screen_text::Role::Prompt);
        draw_text(D.question);
    }
    {
        // Heard as the dialog's commands, Yes and No.
        screen_text::Marking skipped(screen_text::Role::Label);
        draw_text(D.yes);
        draw_text(D.no);
    }
    for (int s : D.separators) line(midx + s, midy + D.bottom, midx + s, midy + D.top);
}

// The hit boxes are fixed screen pixels: the two answer cells of the dialog
// on the 640 x 480 screen, moved one pixel right and down, both ends
// excluded, so x = 470 answers neither.
constexpr int HIT_X = SCREEN_MID_X + 1, HIT_Y = SCREEN_MID_Y + 1;
bool in_rows(int16_t my) { return HIT_Y + D.top < my && my < HIT_Y + D.bottom; }
bool in_yes_cell(int16_t mx, int16_t my) {
    return HIT_X + D.separators[0] < mx && mx < HIT_X + D.separators[1] && in_rows(my);
}
bool in_no_cell(int16_t mx, int16_t my) {
    return HIT_X + D.separators[1] < mx && mx < HIT_X + D.right && in_rows(my);
}

}  // namespace

int ask() {
    mouse mouse;
    draw_dialog();
    mouse.show();
    offer::Scope offer(offers::DIALOG);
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
