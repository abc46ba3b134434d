// Pegs: their shape and colours, the red mark, the redraw of marked pegs
// only, and the blink loops with their 25 ms phases.
#include "display/pegs.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "display/board_screen.h"
#include "graphics/graphics.h"
#include "services/conio.h"
#include "tests/display/screen_test.h"

using namespace screen_test;

namespace {

// Records, at every picture the host is asked to show, the clock and the
// colour of one pixel, so the blink phases can be seen as a player would.
class RecordingHost : public script::ScriptHost {
   public:
    int px = 0, py = 0;
    struct frame {
        uint32_t clock;
        int colour;
    };
    std::vector<frame> frames;
    void present() override {
        if (pc::video.changed) frames.push_back({clock(), pc::video.pixels[py][px]});
        ScriptHost::present();
    }
};

class Pegs : public ScreenTest {};

// Points of the tee around its hole centre: the wedge narrowing to the
// centre, the flat oval on top, and what stays board or hole around them.
struct shape_point {
    int dx, dy;
    bool peg;
};
constexpr shape_point tee[] = {
    {0, -1, true},    {0, -15, true},    {-7, -29, true},  {7, -29, true},  {0, -31, true},
    {-9, -33, true},  {9, -33, true},    {0, -36, true},   {-4, -5, false}, {4, -5, false},
    {-7, 0, false},   {-12, -15, false}, {12, -15, false}, {0, -39, false}, {-12, -33, false},
    {12, -33, false}, {-9, -26, false},  {9, -26, false},
};

TEST_F(Pegs, EachPegIsATeeInItsOwnColour) {
    start_position(4, 0);
    script::ScriptHost h;
    run_on_screen(h, printboard);
    for (const cell_xy& c : triangle_cells) {
        if (board[c.x][c.y] != CELL_PEG) continue;
        SCOPED_TRACE(testing::Message() << "peg (" << int(c.x) << ", " << int(c.y) << ")");
        for (const shape_point& p : tee) {
            int colour = pixel(hole_x(c.x) + p.dx, hole_y(c.y) + p.dy);
            if (p.peg)
                EXPECT_EQ(colour, color[c.x][c.y]) << "at offset " << p.dx << ", " << p.dy;
            else
                EXPECT_NE(colour, color[c.x][c.y]) << "at offset " << p.dx << ", " << p.dy;
        }
    }
}

TEST_F(Pegs, MarkedPegIsRedAndMarkOnEmptyHoleIgnored) {
    start_position(4, 0);
    active[2][2] = 1;
    active[4][0] = 1;  // the empty hole
    script::ScriptHost h;
    run_on_screen(h, printboard);
    EXPECT_EQ(body_colour(2, 2), RED);
    EXPECT_EQ(head_colour(2, 2), RED);
    EXPECT_EQ(body_colour(4, 2), color[4][2]);
    EXPECT_EQ(pixel(hole_x(4), hole_y(0)), BLACK);
    EXPECT_EQ(body_colour(4, 0), BLUE);
}

// drawpegs3 draws nothing but the marked pegs: own colours for n = 1, red
// for anything else.
TEST_F(Pegs, Drawpegs3RedrawsOnlyMarkedPegs) {
    start_position(4, 0);
    active[6][2] = 1;
    active[4][0] = 1;  // empty, never drawn
    for (int n : {1, 0, 2}) {
        SCOPED_TRACE(testing::Message() << "n = " << n);
        int colour_left = -1;
        script::ScriptHost h;
        run_on_screen(h, [&] {
            setcolor(CYAN);
            drawpegs3(n);
            colour_left = getcolor();
        });
        EXPECT_EQ(body_colour(6, 2), n == 1 ? int(color[6][2]) : int(RED));
        EXPECT_EQ(head_colour(6, 2), n == 1 ? int(color[6][2]) : int(RED));
        EXPECT_EQ(ink_in(0, 0, 639, 479), count_in(0, 0, 639, 479, body_colour(6, 2)));
        EXPECT_EQ(body_colour(4, 0), BLACK);
        EXPECT_EQ(colour_left, WHITE);
    }
}

TEST_F(Pegs, DrawingLeavesWhiteColourAndFill) {
    start_position(4, 0);
    active[2][2] = 1;
    for (void (*fn)() : {drawpegs, drawpegs2}) {
        int colour_left = -1;
        script::ScriptHost h;
        run_on_screen(h, [&] {
            setfillstyle(FILL_SOLID, CYAN);
            fn();
            colour_left = getcolor();
            fillellipse(30, 200, 5, 5);
        });
        EXPECT_EQ(colour_left, WHITE);
        EXPECT_EQ(pixel(30, 200), WHITE);
    }
}

TEST_F(Pegs, Drawpegs2DrawsAtTheEmptyHoles) {
    start_position(4, 0);
    board[8][4] = CELL_EMPTY;
    script::ScriptHost h;
    run_on_screen(h, drawpegs2);
    EXPECT_EQ(body_colour(4, 0), color[4][0]);
    EXPECT_EQ(body_colour(8, 4), color[8][4]);
    EXPECT_EQ(body_colour(2, 2), BLACK);
}

// One cycle: own colour for 25 ms, then red for 25 ms; a key ends the wait
// and stays waiting for whoever reads it. A player who asked for less
// motion sees the marked peg red in both phases, at the same pace.
TEST_F(Pegs, BlinkAlternatesOwnColourAndRedIn25msPhases) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "motion");
        start_position(4, 0);
        active[2][2] = 1;
        RecordingHost h;
        h.px = hole_x(2);
        h.py = hole_y(2) - 15;
        h.wait(300).key('k');
        bool key_left = false;
        run_on_screen(h, [&] {
            pc::reduced_motion = reduced;
            printboard();
            blink();
            key_left = kbhit();
        });
        EXPECT_TRUE(key_left);
        EXPECT_GE(h.clock(), 300u);
        ASSERT_GE(h.frames.size(), 10u);
        EXPECT_EQ(h.frames[0].colour, RED);  // the board as drawn
        size_t own = 0;
        for (size_t i = 1; i + 1 < h.frames.size(); i += 2) {
            EXPECT_EQ(h.frames[i].colour, reduced ? int(RED) : int(color[2][2])) << "frame " << i;
            EXPECT_EQ(h.frames[i + 1].colour, RED) << "frame " << i + 1;
            EXPECT_EQ(h.frames[i + 1].clock - h.frames[i].clock, 25u) << "frame " << i;
            if (i + 2 < h.frames.size()) {
                EXPECT_GE(h.frames[i + 2].clock - h.frames[i + 1].clock, 25u);
            }
            own++;
        }
        EXPECT_GE(own, 5u);
        EXPECT_EQ(body_colour(2, 2), RED);  // a cycle always ends red
        EXPECT_EQ(active[2][2], 1);
    }
}

// Which buttons end which loop. Only the state 1 (left alone) is a click.
struct blink_case {
    const char* name;
    void (*loop)();
    int buttons;
    bool press_ends_it;
};

void PrintTo(const blink_case& c, std::ostream* os) { *os << c.name; }

class BlinkEnds : public Pegs, public testing::WithParamInterface<blink_case> {};

TEST_P(BlinkEnds, OnAKeyOrAClickAsGiven) {
    const blink_case& c = GetParam();
    start_position(4, 0);
    active[2][2] = 1;
    script::ScriptHost h;
    h.wait(100).move_to(200, 200).press(c.buttons).wait(400).key('k');
    uint32_t ended_at = 0;
    run_on_screen(h, [&] {
        printboard();
        c.loop();
        ended_at = h.clock();
    });
    if (c.press_ends_it) {
        EXPECT_GE(ended_at, 100u);
        EXPECT_LT(ended_at, 300u);
    } else {
        EXPECT_GE(ended_at, 500u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Loops, BlinkEnds,
    testing::Values(blink_case{"blink_left", blink, 1, true}, blink_case{"blink_right", blink, 2, false},
                    blink_case{"blink_middle", blink, 4, false},
                    blink_case{"blink_left_and_right", blink, 3, false},
                    blink_case{"blink2_left", blink2, 1, false}, blink_case{"blink3_left", blink3, 1, true},
                    blink_case{"blink3_left_and_right", blink3, 3, false}),
    [](const testing::TestParamInfo<blink_case>& i) { return std::string(i.param.name); });

TEST_F(Pegs, KeyAlreadyWaitingReturnsAtOnceDrawingNothing) {
    start_position(4, 0);
    active[2][2] = 1;
    for (void (*loop)() : {blink, blink2}) {
        script::ScriptHost h;
        bool unchanged = false;
        uint32_t before = 0, after = 0;
        run_on_screen(h, [&] {
            printboard();
            pc::key_push('k', 0);
            static pc::Video snapshot;
            snapshot = pc::video;
            before = h.clock();
            loop();
            after = h.clock();
            unchanged = std::memcmp(snapshot.pixels, pc::video.pixels, sizeof snapshot.pixels) == 0;
        });
        EXPECT_TRUE(unchanged);
        EXPECT_LT(after - before, 25u);
    }
}

// blink3 lets the click that picked the peg go first, then blinks until
// the next key or click, and clears the marks without redrawing.
TEST_F(Pegs, Blink3WaitsForReleaseThenClearsMarks) {
    start_position(4, 0);
    active[2][2] = 1;
    script::ScriptHost h;
    h.move_to(195, 250).press(1, 20).release().wait(200).key('k');
    uint32_t ended_at = 0;
    bool key_left = false;
    run_on_screen(h, [&] {
        printboard();
        mouse m;
        while (m.button() != 1) {
        }
        blink3();
        ended_at = h.clock();
        key_left = kbhit();
    });
    EXPECT_GE(ended_at, 200u);
    EXPECT_TRUE(key_left);
    for (auto& column : active)
        for (int16_t mark : column) EXPECT_EQ(mark, 0);
    EXPECT_EQ(body_colour(2, 2), RED);
}

TEST_F(Pegs, NoMarkedPegBlinkOnlyWaits) {
    start_position(4, 0);
    script::ScriptHost h;
    h.wait(200).key('k');
    bool unchanged = false;
    run_on_screen(h, [&] {
        printboard();
        static pc::Video snapshot;
        snapshot = pc::video;
        blink();
        unchanged = std::memcmp(snapshot.pixels, pc::video.pixels, sizeof snapshot.pixels) == 0;
    });
    EXPECT_TRUE(unchanged);
    EXPECT_GE(h.clock(), 200u);
}

}  // namespace
