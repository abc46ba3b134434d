// Choosing the starting hole: typed or clicked, repeated until a hole is named.
#include "input/start_hole.h"

#include <gtest/gtest.h>

#include "services/mouse.h"
#include "services/wait_reads.h"
#include "tests/display/screen_test.h"

using namespace screen_test;

namespace {

// The prompts are in the default 8 x 8 font at x = 0; "hole to start at:"
// is 17 characters, so the echoes start at x = 136.
constexpr int ECHO_X = 136;

class StartHole : public ScreenTest {
   protected:
    void SetUp() override {
        start_position();
        fx = fy = 0;  // as the game reset leaves them
    }

    // Runs makehole; true when it returned (the script named a hole).
    bool choose(script::ScriptHost& h) { return run_on_screen(h, makehole) == script::Outcome::Returned; }

    // The board must be full except the one chosen hole.
    void expect_board_with_hole(int hx, int hy) {
        for (int x = 0; x < BOARD_W; x++)
            for (int y = 0; y < BOARD_H; y++) {
                char want = !is_hole(x, y) ? CELL_NONE : (x == hx && y == hy ? CELL_EMPTY : CELL_PEG);
                EXPECT_EQ(board[x][y], want) << "cell (" << x << ", " << y << ")";
            }
    }
};

// Entries that end in a hole. The script is a sequence of keys and clicks;
// rejected entries are asked for again until one names a hole.
struct entry_case {
    const char* name;
    void (*script)(script::ScriptHost&);
    int x, y;
};

void PrintTo(const entry_case& c, std::ostream* os) { *os << c.name; }

class Entry : public StartHole, public testing::WithParamInterface<entry_case> {};

TEST_P(Entry, ChoosesTheHole) {
    const entry_case& c = GetParam();
    script::ScriptHost h;
    c.script(h);
    ASSERT_TRUE(choose(h));
    EXPECT_TRUE(h.used_up());  // nothing left over: every entry was needed
    expect_board_with_hole(c.x, c.y);
    EXPECT_EQ(digit_value(fx), c.x);
    EXPECT_EQ(digit_value(fy), c.y);
    EXPECT_EQ(mouseact, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, Entry,
    testing::Values(
        entry_case{"typed_top", [](script::ScriptHost& h) { h.keys("40"); }, 4, 0},
        entry_case{"typed_corner", [](script::ScriptHost& h) { h.keys("84"); }, 8, 4},
        entry_case{"rejected_entries_repeat",
                   [](script::ScriptHost& h) {
                       h.keys(
                           "00"
                           "94"
                           "45"
                           "41"
                           "77"
                           "33");
                   },
                   3, 3},
        // Rows and columns beyond the grid name no hole, even where their
        // cell, read past the end of its column, would be one: (3, 5) lies
        // where (4, 0) is, (1, 7) where (2, 2) is, (5, 9) where (6, 4) is.
        entry_case{"beyond_the_grid_rejected",
                   [](script::ScriptHost& h) {
                       h.keys(
                           "35"
                           "17"
                           "59"
                           "85"
                           "90"
                           "99"
                           "22");
                   },
                   2, 2},
        entry_case{"letter_reads_as_column_0", [](script::ScriptHost& h) { h.keys("a4"); }, 0, 4},
        entry_case{"letter_and_row_0_rejected",
                   [](script::ScriptHost& h) {
                       h.keys(
                           "a0"
                           "44");
                   },
                   4, 4},
        entry_case{"clicked", [](script::ScriptHost& h) { h.click(505, 350); }, 7, 3},
        entry_case{"top_by_click_left", [](script::ScriptHost& h) { h.click(290, 0); }, 4, 0},
        entry_case{"top_by_click_right_bottom", [](script::ScriptHost& h) { h.click(351, 100); }, 4, 0},
        entry_case{"x_289_is_column_3_rejected",
                   [](script::ScriptHost& h) { h.click(289, 50).wait(30).keys("44"); }, 4, 4},
        entry_case{"top_left_corner_rejected",
                   [](script::ScriptHost& h) { h.click(5, 5).wait(30).click(71, 450); }, 0, 4},
        entry_case{"after_typed_x_only_keys",
                   [](script::ScriptHost& h) { h.key('4').wait(30).click(195, 450).wait(100).key('2'); }, 4,
                   2},
        entry_case{"right_button_is_no_click",
                   [](script::ScriptHost& h) { h.click(195, 450, 2).wait(30).keys("24"); }, 2, 4}),
    [](const testing::TestParamInfo<entry_case>& i) { return std::string(i.param.name); });

// A button already down when the entry starts counts at once, at the
// pointer's position, as long as nothing has answered that press yet. A press
// that answered a wait which leaves it answering once (as the play-again
// dialog's [Y]es does) is spent: the entry waits for a new click.
TEST_F(StartHole, HeldButtonCountsAtOnceUnlessAlreadyAnswered) {
    {
        script::ScriptHost h;
        h.move_to(195, 450).press(1, 12).release();
        bool done = run_on_screen(h, [] {
                        mouse m;
                        while (pc::mouse_state.buttons != 1) m.x();
                        makehole();
                    }) == script::Outcome::Returned;
        ASSERT_TRUE(done);
        expect_board_with_hole(2, 4);
    }
    {
        SetUp();
        script::ScriptHost h;
        h.move_to(195, 450).press(1, 200).release().wait(30).click(443, 250);
        bool done = run_on_screen(h, [] {
                        {
                            mouse m;
                            const wait_reads wait(reads::button, held_press::answers_once);
                            while (m.button() != 1) {
                            }
                        }
                        makehole();
                    }) == script::Outcome::Returned;
        ASSERT_TRUE(done);
        expect_board_with_hole(6, 2);
    }
}

// The screen of one attempt: both prompt lines, the echoes after them, the
// pointer shown while waiting; a new attempt starts on a fresh screen.
TEST_F(StartHole, PromptsEchoesAndRedraw) {
    script::ScriptHost h;
    bool pointer_while_waiting = false;
    int x_prompt = 0, x_echo = 0, y_prompt = 0, fresh_x_echo = -1, fresh_y_prompt = -1;
    // A rejected typed entry: both characters are echoed, then the screen is drawn anew.
    h.key('9').wait(30).call([&] {
        x_echo = count_in(ECHO_X, 81, ECHO_X + 7, 88, WHITE);
        y_prompt = count_in(0, 96, 215, 118, WHITE);
    });
    h.key('4').wait(30).call([&] {
        pointer_while_waiting = h.pointer_shown();
        x_prompt = count_in(0, 66, 215, 88, WHITE);
        fresh_x_echo = count_in(ECHO_X, 81, ECHO_X + 7, 88, WHITE);
        fresh_y_prompt = ink_in(0, 96, 215, 118);
    });
    h.click(319, 250);
    ASSERT_TRUE(choose(h));
    EXPECT_GT(x_echo, 4);
    EXPECT_GT(y_prompt, 200);
    EXPECT_TRUE(pointer_while_waiting);
    EXPECT_GT(x_prompt, 200);
    EXPECT_EQ(fresh_x_echo, 0);
    EXPECT_EQ(fresh_y_prompt, 0);
    EXPECT_FALSE(h.pointer_shown());
    expect_board_with_hole(4, 2);
    // After the click: X echoed, the Y prompt written, the row echoed at once.
    EXPECT_GT(count_in(ECHO_X, 81, ECHO_X + 7, 88, WHITE), 4);
    EXPECT_GT(count_in(0, 96, ECHO_X - 1, 118, WHITE), 200);
    EXPECT_GT(count_in(ECHO_X, 111, ECHO_X + 7, 118, WHITE), 4);
}

// The starting-hole screen is the board without buttons.
TEST_F(StartHole, ScreenHasNoButtons) {
    script::ScriptHost h;
    bool buttons = true, board_drawn = false;
    h.call([&] {
        buttons = count_in(0, 20, 460, 56, LIGHTBLUE) > 0;
        board_drawn = pixel(319, 190) == BLUE && count_in(630, 45, 639, 55, MAGENTA) > 4;
    });
    h.keys("40");
    ASSERT_TRUE(choose(h));
    EXPECT_FALSE(buttons);
    EXPECT_TRUE(board_drawn);
}

}  // namespace
