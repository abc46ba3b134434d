// Pegs in their colours, the red highlight and the blink loops.
#include "display/pegs.h"

#include "board/board.h"
#include "display/board_words.h"
#include "display/layout.h"
#include "graphics/graphics.h"
#include "platform/pc.h"
#include "services/conio.h"
#include "services/mouse.h"
#include "services/wait_reads.h"
#include "state/game_state.h"

int pegpoly[6];

namespace {

constexpr int HIGHLIGHT = RED;  // no home colour is red, so red always means marked
constexpr unsigned BLINK_PHASE_MS = 25;

// A tee standing in its hole: a wedge with its point in the hole centre,
// topped by a flat oval, both in the current colour and fill.
void drawpeg(int x, int y) {
    const screen_point centre = hole_centre(x, y, midx);
    const int cx = centre.x, cy = centre.y;
    pegpoly[0] = cx;
    pegpoly[1] = cy;
    pegpoly[2] = cx + 8;
    pegpoly[3] = cy - 30;
    pegpoly[4] = cx - 8;
    pegpoly[5] = cy - 30;
    fillpoly(3, pegpoly);
    fillellipse(cx, cy - 33, 10, 4);
}

void select_colour(int c) {
    setcolor(c);
    setfillstyle(FILL_SOLID, c);
}

// Button faces and dialog boxes drawn later rely on this white fill.
void leave_white() { select_colour(WHITE); }

// Own colours, then red: each phase redraws only the marked pegs, so a
// cycle always ends with them red. A player who asked for less motion sees
// them red in both phases, at the same pace.
void blink_cycle() {
    drawpegs3(pc::reduced_motion ? 0 : 1);
    delay(BLINK_PHASE_MS);
    drawpegs3(0);
    delay(BLINK_PHASE_MS);
}

}  // namespace

// The whole board is on the screen after this, so it is also put into words
// for the screen's text record; the blink's redraws change nothing a reader
// needs to hear again.
void drawpegs() {
    for (const cell_xy& c : triangle_cells) {
        if (board[c.x][c.y] != CELL_PEG) continue;
        select_colour(active[c.x][c.y] == 1 ? HIGHLIGHT : color[c.x][c.y]);
        drawpeg(c.x, c.y);
    }
    leave_white();
    describe_board();
}

void drawpegs3(int n) {
    select_colour(HIGHLIGHT);
    for (const cell_xy& c : triangle_cells) {
        if (board[c.x][c.y] != CELL_PEG || active[c.x][c.y] != 1) continue;
        if (n == 1) select_colour(color[c.x][c.y]);
        drawpeg(c.x, c.y);
    }
    leave_white();
}

// Neither the waiting key nor the button state is consumed: the caller
// reads whichever ended the wait.
void blink() {
    mouse mouse;
    const wait_reads wait(reads::keys_and_button);
    for (;;) {
        if (kbhit()) return;
        if (mouse.button() == 1) return;
        blink_cycle();
    }
}

void blink2() {
    const wait_reads wait(reads::keys);
    while (!kbhit()) blink_cycle();
}

// The click that picked the peg may still be held; it must not end this wait.
void blink3() {
    mouse mouse;
    for (const wait_reads release(reads::button); mouse.button() == 1;) {
    }
    blink();
    activeclr();
}

void drawpegs2() {
    for (const cell_xy& c : triangle_cells) {
        if (board[c.x][c.y] != CELL_EMPTY) continue;
        select_colour(active[c.x][c.y] == 1 ? HIGHLIGHT : color[c.x][c.y]);
        drawpeg(c.x, c.y);
    }
    leave_white();
}
