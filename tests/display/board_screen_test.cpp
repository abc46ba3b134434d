// The board screen: triangle, holes, labels, the three button modes and the
// settings each drawing routine leaves selected.
#include "display/board_screen.h"

#include <gtest/gtest.h>

#include "graphics/graphics.h"
#include "tests/display/screen_test.h"

using namespace screen_test;

namespace {

class BoardScreen : public ScreenTest {
   protected:
    // Draws with fn on a fresh screen; nothing else happens in the run.
    void draw(void (*fn)()) {
        script::ScriptHost h;
        run_on_screen(h, fn);
    }
};

TEST_F(BoardScreen, HolesAreBlackOrShowTheirPeg) {
    start_position(4, 0);
    board[3][3] = CELL_EMPTY;
    board[8][4] = CELL_EMPTY;
    for (void (*fn)() : {printboard, printboard2}) {
        draw(fn);
        for (const cell_xy& c : triangle_cells) {
            SCOPED_TRACE(testing::Message() << "cell (" << int(c.x) << ", " << int(c.y) << ")");
            int X = hole_x(c.x), Y = hole_y(c.y);
            // The hole shows beside the peg's point either way.
            EXPECT_EQ(pixel(X - 7, Y), BLACK);
            EXPECT_EQ(pixel(X + 7, Y + 3), BLACK);
            if (board[c.x][c.y] == CELL_EMPTY) {
                EXPECT_EQ(pixel(X, Y), BLACK);
                EXPECT_EQ(pixel(X, Y - 5), BLACK);
                EXPECT_EQ(body_colour(c.x, c.y), BLUE);
            } else {
                EXPECT_EQ(body_colour(c.x, c.y), color[c.x][c.y]);
            }
        }
    }
}

TEST_F(BoardScreen, BlueTriangleWithWhiteOutline) {
    start_position();
    for (void (*fn)() : {printboard, printboard2}) {
        draw(fn);
        EXPECT_EQ(pixel(319, 190), BLUE);
        EXPECT_EQ(pixel(100, 470), BLUE);
        // The right edge runs from (319, 20) to (639, 479): x = 479.3 at y = 250.
        EXPECT_EQ(pixel(470, 250), BLUE);
        EXPECT_GT(count_in(477, 250, 482, 250, WHITE), 0);
        EXPECT_EQ(pixel(490, 250), BLACK);
        EXPECT_GT(count_in(0, 479, 639, 479, WHITE), 600);  // the base
        EXPECT_EQ(pixel(150, 150), BLACK);
    }
}

TEST_F(BoardScreen, MagentaLabelsAlongTopAndRight) {
    start_position();
    for (void (*fn)() : {printboard, printboard2}) {
        draw(fn);
        for (int y = 0; y < 5; y++) {
            SCOPED_TRACE(testing::Message() << "row label " << y);
            // Right-justified at x = 639, centred on the row.
            EXPECT_GT(count_in(630, hole_y(y) - 5, 639, hole_y(y) + 5, MAGENTA), 4);
            EXPECT_EQ(count_in(600, hole_y(y) - 5, 628, hole_y(y) + 5, MAGENTA), 0);
        }
        for (int x = 0; x < 9; x++) {
            SCOPED_TRACE(testing::Message() << "column label " << x);
            int lx = column_label_x(x);  // fixed, two pixels left of the hole centres
            EXPECT_EQ(lx, hole_centre(x, 0, 319).x - 2);
            EXPECT_GT(count_in(lx - 4, 0, lx + 3, 8, MAGENTA), 4);
            EXPECT_EQ(count_in(lx - 12, 0, lx - 6, 8, MAGENTA), 0);
            EXPECT_EQ(count_in(lx + 6, 0, lx + 12, 8, MAGENTA), 0);
        }
    }
}

TEST_F(BoardScreen, LabelsStayPutWhenTheHolesFollowAnotherMidx) {
    start_position();
    script::ScriptHost h;
    run_on_screen(h, [] {
        midx = 300;
        printboard();
    });
    midx = 319;
    EXPECT_EQ(pixel(293, 250), BLACK);  // hole (4, 2) moved with midx
    EXPECT_EQ(pixel(300, 235), color[4][2]);
    EXPECT_EQ(pixel(312, 250), BLUE);
    EXPECT_GT(count_in(313, 0, 320, 8, MAGENTA), 4);      // column label 4 at x = 317 still
    EXPECT_GT(count_in(349, 30, 400, 50, LIGHTBLUE), 0);  // Undo button still at 348..450
    EXPECT_EQ(pixel(351, 52), WHITE);
}

// A point on each button face clear of its label, one inside and one on the
// outline, and places only some modes fill.
struct mode_case {
    const char* name;
    int16_t solve_active, solve;
    bool solve_hint_right_quit;  // the solvable buttons
    bool left_quit;              // the short Quit box of the replay and unsolvable modes
    bool undo;
};

void PrintTo(const mode_case& c, std::ostream* os) { *os << c.name; }

class ButtonModes : public BoardScreen, public testing::WithParamInterface<mode_case> {};

TEST_P(ButtonModes, DrawsTheButtonsOfItsMode) {
    const mode_case& m = GetParam();
    start_position();
    solve_active = m.solve_active;
    Solve = m.solve;
    draw(printboard);
    auto face = [](bool drawn) { return drawn ? WHITE : BLACK; };
    auto edge = [](bool drawn) { return drawn ? LIGHTBLUE : BLACK; };
    // Solve, Hint and the right-hand Quit.
    EXPECT_EQ(pixel(100, 50), face(m.solve_hint_right_quit));
    EXPECT_EQ(pixel(3, 53), face(m.solve_hint_right_quit));
    EXPECT_EQ(pixel(105, 38), edge(m.solve_hint_right_quit));
    EXPECT_EQ(pixel(116, 51), face(m.solve_hint_right_quit));
    EXPECT_EQ(pixel(195, 51), face(m.solve_hint_right_quit));
    EXPECT_EQ(pixel(150, 54), edge(m.solve_hint_right_quit));
    EXPECT_EQ(pixel(208, 51), face(m.solve_hint_right_quit));
    EXPECT_EQ(pixel(288, 38), edge(m.solve_hint_right_quit));
    // The Quit box that ends at 82, 52.
    if (!m.solve_hint_right_quit) {
        EXPECT_EQ(pixel(3, 50), face(m.left_quit));
        EXPECT_EQ(pixel(79, 50), face(m.left_quit));
        EXPECT_EQ(pixel(40, 52), edge(m.left_quit));
        EXPECT_EQ(pixel(82, 38), edge(m.left_quit));
        EXPECT_EQ(pixel(40, 53), BLACK);
        EXPECT_EQ(pixel(95, 40), BLACK);
    }
    EXPECT_EQ(pixel(0, 38), LIGHTBLUE);  // every mode has a button at the left
    // Undo, which reaches 450 on screen.
    EXPECT_EQ(pixel(351, 51), face(m.undo));
    EXPECT_EQ(pixel(447, 51), face(m.undo));
    EXPECT_EQ(pixel(450, 38), edge(m.undo));
    EXPECT_EQ(pixel(348, 38), edge(m.undo));
}

INSTANTIATE_TEST_SUITE_P(Modes, ButtonModes,
                         testing::Values(mode_case{"replay", 1, 1, false, true, false},
                                         mode_case{"replay_unsolvable", 1, 0, false, true, false},
                                         mode_case{"solvable", 0, 1, true, false, true},
                                         mode_case{"solve_active_2_is_not_replay", 2, 1, true, false, true},
                                         mode_case{"unsolvable", 0, 0, false, true, true},
                                         mode_case{"solve_2_is_unsolvable", 0, 2, false, true, true}),
                         [](const testing::TestParamInfo<mode_case>& i) {
                             return std::string(i.param.name);
                         });

// Each label sits inside its button in light blue: ink on the face, none in
// the gaps between buttons or below them.
TEST_F(BoardScreen, ButtonLabelsInsideTheirButtons) {
    start_position();
    Solve = 1;
    draw(printboard);
    for (const button_box* f : SOLVABLE_ROW) {
        SCOPED_TRACE(testing::Message() << f->label << " at x = " << f->left);
        EXPECT_GT(count_in(f->left + 3, f->top + 3, f->right - 3, f->bottom - 3, LIGHTBLUE), 20);
    }
    EXPECT_EQ(count_in(110, 23, 112, 53, LIGHTBLUE), 0);
    EXPECT_EQ(count_in(203, 23, 204, 53, LIGHTBLUE), 0);
    EXPECT_EQ(count_in(0, 56, 460, 64, LIGHTBLUE), 0);

    solve_active = 1;  // the replay's label is placed from its top-left corner
    draw(printboard);
    EXPECT_GT(count_in(3, 25, 79, 49, LIGHTBLUE), 20);
    EXPECT_EQ(count_in(0, 0, 90, 17, LIGHTBLUE), 0);
    EXPECT_EQ(count_in(0, 56, 90, 64, LIGHTBLUE), 0);
}

TEST_F(BoardScreen, BoardWithoutPegsStillShowsEverything) {
    start_position();
    for (const cell_xy& c : triangle_cells) board[c.x][c.y] = CELL_EMPTY;
    draw(printboard);
    for (const cell_xy& c : triangle_cells) EXPECT_EQ(pixel(hole_x(c.x), hole_y(c.y)), BLACK);
    EXPECT_EQ(pixel(319, 190), BLUE);
    EXPECT_EQ(pixel(100, 50), WHITE);
    EXPECT_GT(count_in(630, 45, 639, 55, MAGENTA), 4);
}

TEST_F(BoardScreen, ClearsWhateverWasOnTheScreen) {
    start_position();
    for (void (*fn)() : {printboard, printboard2}) {
        script::ScriptHost h;
        run_on_screen(h, [fn] {
            setcolor(LIGHTGREEN);
            setfillstyle(FILL_SOLID, LIGHTGREEN);
            bar3d(20, 150, 120, 300, 0, 0);
            fn();
        });
        EXPECT_EQ(count_in(20, 150, 120, 300, LIGHTGREEN), 0);
    }
}

// Later drawing relies on what the board drawing leaves selected: the
// status line and prompts in the default font, left-justified and centred
// on y; the dialogs' white faces from the fill.
struct left_settings {
    const char* name;
    void (*fn)();
    int colour;         // -1: the colour set before the call stays
    bool default_font;  // false: the font set before the call stays
};

void PrintTo(const left_settings& c, std::ostream* os) { *os << c.name; }

class SettingsLeft : public BoardScreen, public testing::WithParamInterface<left_settings> {};

TEST_P(SettingsLeft, AsLaterDrawingExpects) {
    const left_settings& s = GetParam();
    start_position();
    int colour = -2, height = -2, bold_height = -2;
    script::ScriptHost h;
    run_on_screen(h, [&] {
        settextstyle(FONT_BOLD, TEXT_HORIZONTAL, 2);
        bold_height = textheight("H");
        settextjustify(JUSTIFY_RIGHT, JUSTIFY_TOP);
        setcolor(CYAN);
        setfillstyle(FILL_SOLID, LIGHTRED);
        s.fn();
        colour = getcolor();
        height = textheight("H");
        // A text and a filled shape on the black background at the left.
        outtextxy(20, 300, "H");
        fillellipse(60, 200, 6, 6);
    });
    EXPECT_EQ(colour, s.colour < 0 ? CYAN : s.colour);
    EXPECT_EQ(height, s.default_font ? 8 : bold_height);
    if (s.default_font) {
        int ink = s.colour < 0 ? CYAN : s.colour;
        EXPECT_GT(count_in(20, 296, 27, 303, ink), 4);  // left-justified, centred on y = 300
        EXPECT_EQ(ink_in(8, 290, 19, 310), 0);
        EXPECT_EQ(ink_in(20, 288, 27, 295), 0);
        EXPECT_EQ(ink_in(20, 304, 27, 312), 0);
    }
    if (s.fn == printboard || s.fn == printboard2) {
        EXPECT_EQ(pixel(60, 200), WHITE);  // fill solid 15
    }
}

INSTANTIATE_TEST_SUITE_P(Routines, SettingsLeft,
                         testing::Values(left_settings{"printboard", printboard, LIGHTBLUE, true},
                                         left_settings{"printboard2", printboard2, WHITE, true},
                                         left_settings{"drawaxis", drawaxis, LIGHTBLUE, true},
                                         left_settings{"drawaxis2", drawaxis2, -1, false}),
                         [](const testing::TestParamInfo<left_settings>& i) {
                             return std::string(i.param.name);
                         });

TEST_F(BoardScreen, Drawaxis2LeavesLeftCentreJustification) {
    start_position();
    script::ScriptHost h;
    run_on_screen(h, [] {
        settextjustify(JUSTIFY_RIGHT, JUSTIFY_TOP);
        setcolor(YELLOW);
        drawaxis2();
        outtextxy(20, 300, "H");
    });
    EXPECT_GT(count_in(20, 296, 27, 303, YELLOW), 4);
    EXPECT_EQ(ink_in(20, 304, 27, 312), 0);
    EXPECT_GT(count_in(630, 45, 639, 55, YELLOW), 4);  // labels take the current colour
}

}  // namespace
