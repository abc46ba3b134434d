// How long the graphics operations take to draw a full board-like picture
// (cleared screen, triangle, fifteen holes and pegs, labels, buttons, a
// status line), and the pieces it is made of.
#include <benchmark/benchmark.h>

#include "display/layout.h"
#include "graphics/graphics.h"
#include "platform/pc.h"
#include "platform/screen_text.h"

namespace {

constexpr int MIDX = SCREEN_MID_X;
// Column and row of each hole. Row y holds y + 1 holes, starting at column 4 - y and two columns
// apart: row 2 has columns 2, 4 and 6.
constexpr int CELLS[15][2] = {{4, 0}, {3, 1}, {5, 1}, {2, 2}, {4, 2}, {6, 2}, {1, 3}, {3, 3},
                              {5, 3}, {7, 3}, {0, 4}, {2, 4}, {4, 4}, {6, 4}, {8, 4}};

// The row is passed as 0, which relies on a hole's x not depending on its row; hole_y makes the
// matching assumption about the column.
int hole_x(int x) { return hole_centre(x, 0, MIDX).x; }
int hole_y(int y) { return hole_centre(0, y, MIDX).y; }

void triangle() {
    // Three x, y pairs: the apex, then the bottom right and bottom left corners. The 3 given to
    // fillpoly counts points, not array entries.
    int poly[] = {MIDX, 20, 639, 479, 0, 479};
    setcolor(15);
    setfillstyle(FILL_SOLID, 1);
    fillpoly(3, poly);
}

void holes() {
    setcolor(0);
    setfillstyle(FILL_SOLID, 0);
    for (auto& c : CELLS) fillellipse(hole_x(c[0]), hole_y(c[1]), 10, 10);
}

void pegs() {
    int i = 0;
    for (auto& c : CELLS) {
        // Colours run from 2 to 13 and then repeat: i = 11 gives 13, and i = 12 gives 2 again, so
        // the last three pegs share colours with the first three.
        int x = hole_x(c[0]), y = hole_y(c[1]), colour = 2 + i++ % 12;
        // The body is a triangle standing on its tip at the hole's centre, 16 pixels wide at the
        // top, 30 pixels up. The flat ellipse drawn after it forms the head.
        int body[] = {x, y, x + 8, y - 30, x - 8, y - 30};
        setcolor(colour);
        setfillstyle(FILL_SOLID, colour);
        fillpoly(3, body);
        fillellipse(x, y - 33, 10, 4);
    }
    setcolor(15);
    setfillstyle(FILL_SOLID, 15);
}

// No fill style is set here, so the button bars use whatever the caller left; in the full picture
// that is the solid 15 set at the end of pegs().
void labels_and_buttons() {
    static const char* digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8"};
    setcolor(5);
    settextstyle(FONT_DEFAULT, TEXT_HORIZONTAL, 1);
    settextjustify(JUSTIFY_RIGHT, 1);
    for (int y = 0; y < 5; y++) outtextxy(639, hole_y(y), digits[y]);
    settextjustify(JUSTIFY_CENTER, JUSTIFY_TOP);
    for (int x = 0; x < 9; x++) outtextxy(column_label_x(x), 0, digits[x]);
    settextstyle(FONT_BOLD, TEXT_HORIZONTAL, 1);
    setcolor(9);
    for (const button_box* b : SOLVABLE_ROW) {
        // Each button is drawn four times over the same front rectangle, with the depth growing
        // from 1 to 4.
        for (int depth = 1; depth <= 4; depth++) bar3d(b->left, b->top, b->right, b->bottom, depth, 1);
        settextjustify(b->label_horiz, b->label_vert);
        outtextxy(b->label_x, b->label_y, b->label);
    }
    settextstyle(FONT_DEFAULT, TEXT_HORIZONTAL, 1);
    // The button loop leaves the last button's justification in force, so it has to be set again
    // before the status line.
    settextjustify(JUSTIFY_LEFT, 1);
    moveto(10, 470);
    outtext("Still more solutions...");
    // No position is given, so this text goes on from where the previous outtext ended.
    outtext("  Column: ");
}

// Powering on stays outside the timed loop. Within it the order matters, since each step paints
// over the one before: the triangle would hide holes drawn earlier, and the holes would cover the
// tips of the pegs.
void BM_BoardPicture(benchmark::State& state) {
    pc::power_on();
    for (auto _ : state) {
        cleardevice();
        triangle();
        setlinestyle(LINE_SOLID, 0, LINE_NORMAL_WIDTH);
        holes();
        pegs();
        labels_and_buttons();
        // Reading a pixel through DoNotOptimize keeps the compiler from treating the drawing as
        // unused work.
        benchmark::DoNotOptimize(pc::video.pixels[250][319]);
    }
}
BENCHMARK(BM_BoardPicture)->Unit(benchmark::kMicrosecond);

void BM_Cleardevice(benchmark::State& state) {
    for (auto _ : state) {
        cleardevice();
        benchmark::DoNotOptimize(pc::video.pixels[0][0]);
    }
}
BENCHMARK(BM_Cleardevice)->Unit(benchmark::kMicrosecond);

void BM_Triangle(benchmark::State& state) {
    // The screen is not cleared between passes, so each one repaints the same pixels.
    for (auto _ : state) triangle();
}
BENCHMARK(BM_Triangle)->Unit(benchmark::kMicrosecond);

void BM_HolesAndPegs(benchmark::State& state) {
    for (auto _ : state) {
        holes();
        pegs();
    }
}
BENCHMARK(BM_HolesAndPegs)->Unit(benchmark::kMicrosecond);

void BM_LabelsAndButtons(benchmark::State& state) {
    for (auto _ : state) labels_and_buttons();
}
BENCHMARK(BM_LabelsAndButtons)->Unit(benchmark::kMicrosecond);

void BM_BoldText(benchmark::State& state) {
    // The benchmark's argument is the text size. Style and justification are set before the loop,
    // so only the drawing of the string is timed.
    settextstyle(FONT_BOLD, TEXT_HORIZONTAL, static_cast<int>(state.range(0)));
    settextjustify(JUSTIFY_CENTER, 1);
    for (auto _ : state) outtextxy(319, 239, "You're pretty smart!");
}
BENCHMARK(BM_BoldText)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// One blink phase: a peg redrawn on a screen whose texts are all recorded
// for the screen's text record, each pixel painted checked against them.
void BM_PegBesideTexts(benchmark::State& state) {
    pc::power_on();
    cleardevice();
    labels_and_buttons();
    settextstyle(FONT_DEFAULT, TEXT_HORIZONTAL, 1);
    // Seven more lines of text, at y = 70, 80 and so on to 130.
    for (int y = 70; y <= 130; y += 10) outtextxy(0, y, "Input X Coordinate:");
    // Reported beside the time, so that a result can be read against the number of texts recorded.
    state.counters["texts"] = screen_text::count();
    const int x = hole_x(2), y = hole_y(2);
    int body[] = {x, y, x + 8, y - 30, x - 8, y - 30};
    for (auto _ : state) {
        fillpoly(3, body);
        fillellipse(x, y - 33, 10, 4);
        // Twenty pixels above the tip, on the body's axis, is a pixel that the peg itself paints.
        benchmark::DoNotOptimize(pc::video.pixels[y - 20][x]);
    }
}
BENCHMARK(BM_PegBesideTexts)->Unit(benchmark::kMicrosecond);

}  // namespace
