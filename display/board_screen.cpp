// The board screen: triangle, holes, labels, pegs and the command buttons.
#include "display/board_screen.h"

#include "display/graphics.h"
#include "display/pegs.h"
#include "include/game_state.h"

int poly[8];

namespace {

// A command button: its front face and where its label goes.
struct button_box {
    int left, top, right, bottom;
    int label_x, label_y;
    const char* label;
};

constexpr button_box replay_quit = {0, 22, 82, 52, 2, 12, "[Q]uit"};
constexpr button_box solvable_buttons[4] = {
    {0, 22, 105, 54, 54, 32, "[S]olve"},
    {113, 22, 198, 54, 155, 32, "[H]int"},
    {205, 22, 288, 54, 246, 32, "[Q]uit"},
    {348, 22, 450, 54, 401, 32, "[U]ndo"},
};
constexpr button_box unsolvable_quit = {0, 22, 82, 52, 41, 32, "[Q]uit"};
constexpr button_box undo_button = {348, 22, 450, 54, 401, 32, "[U]ndo"};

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
    for (const cell_xy& c : triangle_cells) fillellipse(midx + 62 * (c.x - 4), 50 + 100 * c.y, 10, 10);
}

// The raised look comes from drawing the same box with growing depth; the
// face takes whatever fill is current.
void draw_box(const button_box& b) {
    for (int depth = 1; depth <= 4; depth++) bar3d(b.left, b.top, b.right, b.bottom, depth, 1);
}

void draw_label(const button_box& b) { outtextxy(b.label_x, b.label_y, b.label); }

void draw_labels() {
    settextjustify(JUSTIFY_RIGHT, JUSTIFY_CENTER);
    for (int y = 0; y < BOARD_H; y++) outtextxy(maxx, 50 + 100 * y, digit_text[y]);
    settextjustify(JUSTIFY_CENTER, JUSTIFY_TOP);
    // Fixed positions, not derived from midx like the holes.
    for (int x = 0; x < BOARD_W; x++) outtextxy(69 + 62 * x, 0, digit_text[x]);
}

void draw_replay_buttons() {
    setcolor(LIGHTBLUE);
    settextjustify(JUSTIFY_LEFT, JUSTIFY_TOP);
    draw_box(replay_quit);
    settextstyle(FONT_BOLD, TEXT_HORIZONTAL, 1);
    draw_label(replay_quit);
}

void draw_solvable_buttons() {
    settextstyle(FONT_BOLD, TEXT_HORIZONTAL, 1);
    setcolor(LIGHTBLUE);
    settextjustify(JUSTIFY_CENTER, JUSTIFY_CENTER);
    for (const button_box& b : solvable_buttons) {
        draw_box(b);
        draw_label(b);
    }
}

void draw_unsolvable_buttons() {
    setcolor(LIGHTBLUE);
    settextjustify(JUSTIFY_CENTER, JUSTIFY_CENTER);
    draw_box(unsolvable_quit);
    settextstyle(FONT_BOLD, TEXT_HORIZONTAL, 1);
    draw_label(unsolvable_quit);
    draw_box(undo_button);
    draw_label(undo_button);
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
    // Only the value 1 counts; the replay is tested first.
    if (solve_active == 1)
        draw_replay_buttons();
    else if (Solve == 1)
        draw_solvable_buttons();
    else
        draw_unsolvable_buttons();
    // The prompts and the status line are drawn with what is left here.
    settextstyle(FONT_DEFAULT, TEXT_HORIZONTAL, 1);
    settextjustify(JUSTIFY_LEFT, JUSTIFY_CENTER);
}
