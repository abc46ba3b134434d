// The board screen: triangle, holes, labels, pegs and the command buttons.
#include "display/board_screen.h"

#include "display/layout.h"
#include "display/pegs.h"
#include "graphics/graphics.h"
#include "platform/screen_text.h"
#include "state/game_state.h"

int poly[8];

namespace {

const char* const digit_text[9] = {"0", "1", "2", "3", "4", "5", "6", "7", "8"};

// The triangle's corners: apex at the top centre, the screen's bottom edge as base.
void store_triangle() {
    poly[0] = midx;
    poly[1] = 20;
    poly[2] = maxx;
    poly[3] = maxy;
    poly[4] = 0;
    poly[5] = maxy;
}

void draw_holes() {
    setcolor(BLACK);
    setfillstyle(FILL_SOLID, BLACK);
    for (const cell_xy& c : triangle_cells) {
        screen_point centre = hole_centre(c.x, c.y, midx);
        fillellipse(centre.x, centre.y, 10, 10);
    }
}

// The raised look comes from drawing the same box with growing depth; the
// face takes whatever fill is current.
void draw_box(const button_box& b) {
    for (int depth = 1; depth <= 4; depth++) bar3d(b.left, b.top, b.right, b.bottom, depth, 1);
}

void draw_label(const button_box& b) {
    settextjustify(b.label_horiz, b.label_vert);
    outtextxy(b.label_x, b.label_y, b.label);
}

// A reader skips the axis digits: the board's words name every hole.
void draw_labels() {
    screen_text::Marking skipped(screen_text::Role::Label);
    settextjustify(JUSTIFY_RIGHT, JUSTIFY_CENTER);
    for (int y = 0; y < BOARD_H; y++) outtextxy(maxx, hole_centre(0, y, midx).y, digit_text[y]);
    settextjustify(JUSTIFY_CENTER, JUSTIFY_TOP);
    for (int x = 0; x < BOARD_W; x++) outtextxy(column_label_x(x), 0, digit_text[x]);
}

void draw_button(const button_box& b) {
    draw_box(b);
    draw_label(b);
}

// The buttons of the current mode, in light blue on the fill left selected.
// A reader hears the commands the open wait offers instead (platform/offer.h):
// the buttons stay on the screen under the rating, where they offer nothing.
void draw_buttons() {
    screen_text::Marking skipped(screen_text::Role::Label);
    setcolor(LIGHTBLUE);
    settextstyle(FONT_BOLD, TEXT_HORIZONTAL, BUTTON_TEXT_SIZE);
    // Only the value 1 counts; the replay is tested first.
    if (solve_active == 1) {
        draw_button(COMMAND_BUTTONS.replay_quit);
    } else if (Solve == 1) {
        for (const button_box* b : SOLVABLE_ROW) draw_button(*b);
    } else {
        draw_button(COMMAND_BUTTONS.unsolvable_quit);
        draw_button(COMMAND_BUTTONS.undo);
    }
}

}  // namespace

void printboard() {
    cleardevice();
    store_triangle();
    setcolor(WHITE);
    setfillstyle(FILL_SOLID, BLUE);
    fillpoly(3, poly);
    setlinestyle(LINE_SOLID, 1, LINE_NORMAL_WIDTH);
    draw_holes();
    drawpegs();
    setcolor(MAGENTA);
    drawaxis();
}

// The starting-hole screen. The mode reset clears the screen and puts every
// setting back, so the triangle's outline is the reset colour, white.
void printboard2() {
    setgraphmode(getgraphmode());
    store_triangle();
    setfillstyle(FILL_SOLID, BLUE);
    fillpoly(3, poly);
    setlinestyle(LINE_SOLID, 1, LINE_NORMAL_WIDTH);
    draw_holes();
    setcolor(MAGENTA);
    drawaxis2();
    drawpegs();
}

// The labels take the colour and font current at the call.
void drawaxis2() {
    draw_labels();
    settextjustify(JUSTIFY_LEFT, JUSTIFY_CENTER);
}

void drawaxis() {
    draw_labels();
    draw_buttons();
    // The prompts and the status line are drawn with what is left here.
    settextstyle(FONT_DEFAULT, TEXT_HORIZONTAL, 1);
    settextjustify(JUSTIFY_LEFT, JUSTIFY_CENTER);
}
