// Move entry: typed and clicked moves, the command letters and boxes, the
// prompts and echoes, and the two click ladders.
#include "input/move_entry.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "display/board_screen.h"
#include "services/conio.h"
#include "tests/display/screen_test.h"

using namespace screen_test;

namespace {

// The prompts are in the default 8 x 8 font, left-justified and centred on
// their y: "Input X Coordinate:" is 19 characters, so its echo is at x 152.
constexpr int X_ECHO = 152, Y_ECHO = 152, DIR_END = 200;

// Base fixture for the move-entry tests. Each test begins with only (4, 0) empty and reads its
// outcome from the globals that getmove fills: fx, fy, d, mice and the board.
class MoveEntry : public ScreenTest {
   protected:
    void SetUp() override { start_position(4, 0); }

    // Draws the turn's board screen and runs getmove under the script.
    int play(script::ScriptHost& h) {
        // Stays -1, which is no result any case expects, if the run ends before getmove has
        // returned.
        int result = -1;
        run_on_screen(h, [&] {
            printboard();
            result = getmove();
        });
        return result;
    }

    // fx, fy and d as expected ('.' for a character not looked at), and the
    // click flag cleared again.
    static void expect_entry(const char* move) {
        // Copies the three globals so that one loop can compare them by position; move must
        // therefore hold at least three characters.
        const char got[3] = {fx, fy, d};
        for (int i = 0; i < 3; i++) {
            if (move[i] != '.') {
                EXPECT_EQ(got[i], move[i]) << "entry character " << i;
            }
        }
        EXPECT_EQ(mice, 0);
    }
};

// Entries by keys. Expected fx, fy, d as a string; '.' means not looked at.
struct key_case {
    // Also becomes the test's name suffix, so it must be unique and keep to letters, digits and
    // underscores.
    const char* name;
    const char* keys;
    // Copied into Solve. Nonzero makes s and h commands; with 0 they are ordinary characters of
    // the entry.
    int16_t solve;
    // Return value of getmove: 0 for a complete move (a hint included), 1 solve, 2 quit, 4 undo.
    int result;
    const char* move;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// key_case. Failures then show the case name rather than the raw bytes of the struct.
void PrintTo(const key_case& c, std::ostream* os) { *os << c.name; }

class TypedEntry : public MoveEntry, public testing::WithParamInterface<key_case> {};

TEST_P(TypedEntry, GivesTheResultAndMove) {
    const key_case& c = GetParam();
    Solve = c.solve;
    // Digits come from the numeric keypad (Num Lock is on), letters as typed.
    script::ScriptHost h;
    // Builds the whole script before getmove runs; the pause ahead of each key spaces them out, so
    // they do not arrive as one burst.
    for (const char* k = c.keys; *k; k++) {
        h.wait(30);
        if (*k >= '0' && *k <= '9')
            h.keypad(*k);
        else
            h.key(*k);
    }
    int result = play(h);
    EXPECT_EQ(result, c.result);
    expect_entry(c.move);
}

// The third character goes through the keypad translation: "667" is column 6, row 6 and key 7,
// which gives "665". Column and row keep the typed character, even 9 or a letter. A command given
// before the direction prompt leaves d at '8', while one given there leaves its own letter in d.
// Quit works at all three prompts, but u is a command at the X prompt only. A hint overwrites what
// was already typed: from this position it yields "220", the jump from (2, 2) to (4, 0).
INSTANTIATE_TEST_SUITE_P(
    Keys, TypedEntry,
    testing::Values(
        key_case{"move", "229", 1, 0, "220"}, key_case{"move_unsolvable", "669", 0, 0, "660"},
        key_case{"up_left", "667", 1, 0, "665"}, key_case{"right", "046", 1, 0, "041"},
        key_case{"down_right", "003", 1, 0, "002"}, key_case{"down_left", "441", 1, 0, "443"},
        key_case{"left", "844", 1, 0, "844"}, key_case{"key_5_no_direction", "225", 1, 0, "228"},
        key_case{"key_2_no_direction", "222", 1, 0, "228"},
        key_case{"key_0_no_direction", "220", 1, 0, "228"},
        key_case{"key_8_no_direction", "228", 1, 0, "228"}, key_case{"quit_at_x", "q", 1, 2, "q.8"},
        key_case{"Quit_at_x", "Q", 0, 2, "Q.8"}, key_case{"solve_at_x", "s", 1, 1, "s.8"},
        key_case{"Solve_at_x", "S", 1, 1, "S.8"}, key_case{"hint_at_x", "h", 1, 0, "220"},
        key_case{"Hint_at_x", "H", 1, 0, "220"}, key_case{"undo_at_x", "u", 1, 4, "u.8"},
        key_case{"Undo_at_x_unsolvable", "U", 0, 4, "U.8"},
        key_case{"s_is_column_0_when_unsolvable", "s49", 0, 0, "s40"},
        key_case{"h_is_column_0_when_unsolvable", "h46", 0, 0, "h41"},
        key_case{"quit_at_y", "2q", 1, 2, "2q8"}, key_case{"solve_at_y", "2S", 1, 1, "2S8"},
        key_case{"hint_at_y", "2h", 1, 0, "220"}, key_case{"u_at_y_is_row_0", "2u6", 1, 0, "2u1"},
        key_case{"s_at_y_when_unsolvable", "2s6", 0, 0, "2s1"},
        key_case{"quit_at_direction", "22Q", 1, 2, "22Q"}, key_case{"solve_at_direction", "22s", 1, 1, "22s"},
        key_case{"hint_at_direction", "22h", 1, 0, "220"},
        key_case{"u_at_direction_is_no_command", "22u", 1, 0, "22u"},
        key_case{"s_at_direction_when_unsolvable", "22s", 0, 0, "22s"},
        key_case{"x_digit_9", "949", 1, 0, "940"}, key_case{"letter_is_kept", "22x", 1, 0, "22x"}),
    [](const testing::TestParamInfo<key_case>& i) { return std::string(i.param.name); });

// A digit typed and then a quick click, both within one blink cycle of the
// X prompt (a landed peg blinking): the wait finds the digit first, so it is
// the column, and the click, let go before the wait looked at the button,
// is lost. The move goes on by keys.
TEST_F(MoveEntry, ADigitThenAQuickClickAtTheBlinkingXPromptIsTheColumn) {
    active[4][2] = 1;  // the peg that landed last turn blinks
    script::ScriptHost h;
    h.wait(60).during_delay().key('2').move_to(hole_x(6), hole_y(2)).press().release();
    h.wait(30).key('2').wait(30).key('9');
    EXPECT_EQ(play(h), 0);
    expect_entry("220");
}

// At the Y prompt only a key counts: a click there takes effect at once and
// holds nothing back, so the row typed right after it (both arriving while
// the prompt sits in a delay, as a window's events do) is read at the next
// poll: the Y echo is on the screen a few milliseconds on.
TEST_F(MoveEntry, AKeyAfterAClickAtTheYPromptIsReadAtItsNextPoll) {
    script::ScriptHost h;
    bool y_echo = false;
    h.wait(30).key('2').wait(60).during_delay().click(hole_x(6), hole_y(2)).key('2');
    h.wait(5).call([&] { y_echo = count_in(Y_ECHO, 96, Y_ECHO + 7, 103, WHITE) > 4; });
    h.wait(30).key('9');
    EXPECT_EQ(play(h), 0);
    expect_entry("220");
    EXPECT_TRUE(y_echo) << "the row waited behind the click";
}

// Undo is carried out inside getmove: the result 4 tells the caller what happened, and the board
// must already be back by then.
TEST_F(MoveEntry, UndoRestoresTheSnapshot) {
    for (const char* how : {"key", "click"}) {
        SCOPED_TRACE(how);
        // Repeated for each pass so that the click pass does not depend on what the key pass left
        // behind.
        start_position(4, 0);  // snapshot: only (4, 0) empty
        // These three writes give the position after (2, 2) jumps over (3, 1) into (4, 0). They go
        // straight to the grid, so the snapshot still holds the starting position.
        board[2][2] = CELL_EMPTY;
        board[3][1] = CELL_EMPTY;
        board[4][0] = CELL_PEG;
        script::ScriptHost h;
        // The conversion to std::string makes this compare text; comparing how with the literal
        // directly would compare pointers.
        if (std::string(how) == "key")
            h.key('u');
        else
            h.click(400, 40);
        EXPECT_EQ(play(h), 4);
        EXPECT_EQ(board[4][0], CELL_EMPTY);
        EXPECT_EQ(board[2][2], CELL_PEG);
        EXPECT_EQ(board[3][1], CELL_PEG);
    }
}

// A click at the X prompt: command boxes strictly inside their buttons, and
// everything else a cell click that fills both coordinates. A cell click is
// followed by keypad 5 (no direction).
struct click_case {
    const char* name;
    // Pixel position of the click.
    int x, y;
    int16_t solve;
    int result;
    // Command clicks use "..8": fx and fy are not looked at, and d is '8' because no direction was
    // entered.
    const char* move;  // after a cell click: fx, fy, '8'
};

void PrintTo(const click_case& c, std::ostream* os) { *os << c.name; }

class ClickAtX : public MoveEntry, public testing::WithParamInterface<click_case> {};

TEST_P(ClickAtX, CommandBoxOrCell) {
    const click_case& c = GetParam();
    Solve = c.solve;
    script::ScriptHost h;
    // The trailing 5 completes the entry after a cell click. A command click ends getmove before
    // it is needed, so one script serves both kinds of case.
    h.click(c.x, c.y).wait(30).keypad('5');
    int result = play(h);
    EXPECT_EQ(result, c.result);
    expect_entry(c.move);
}

// The edge cases pin the boxes as strict inequalities. With Solve set, the solve box takes x 1 to
// 104 and y 23 to 53, so x 0 or 105 and y 22 or 54 fall through to the cell ladder. With Solve 0
// the quit box sits at the left instead, ending at x 81 and y 51, and the old solve, hint and quit
// places become cells. The undo box stays where it is, and x 440 is already column 6.
INSTANTIATE_TEST_SUITE_P(Boxes, ClickAtX,
                         testing::Values(click_case{"solve", 50, 40, 1, 1, "..8"},
                                         click_case{"solve_corner", 1, 23, 1, 1, "..8"},
                                         click_case{"solve_far_corner", 104, 53, 1, 1, "..8"},
                                         click_case{"solve_left_edge", 0, 40, 1, 0, "008"},
                                         click_case{"solve_right_edge", 105, 40, 1, 0, "008"},
                                         click_case{"solve_top_edge", 50, 22, 1, 0, "008"},
                                         click_case{"solve_bottom_edge", 50, 54, 1, 0, "008"},
                                         click_case{"hint", 150, 40, 1, 0, "220"},
                                         click_case{"hint_left_edge", 113, 40, 1, 0, "008"},
                                         click_case{"hint_right_edge", 198, 40, 1, 0, "208"},
                                         click_case{"quit", 250, 40, 1, 2, "..8"},
                                         click_case{"quit_left_edge", 205, 40, 1, 0, "208"},
                                         click_case{"quit_right_edge", 288, 40, 1, 0, "308"},
                                         click_case{"quit_last_inside", 287, 53, 1, 2, "..8"},
                                         click_case{"undo", 400, 40, 1, 4, "..8"},
                                         click_case{"undo_first_inside", 349, 23, 1, 4, "..8"},
                                         click_case{"undo_last_inside", 439, 53, 1, 4, "..8"},
                                         click_case{"undo_left_edge", 348, 40, 1, 0, "408"},
                                         click_case{"undo_button_x_440_is_a_cell", 440, 40, 1, 0, "608"},
                                         click_case{"undo_button_x_449_is_a_cell", 449, 40, 1, 0, "608"},
                                         click_case{"unsolvable_quit", 40, 40, 0, 2, "..8"},
                                         click_case{"unsolvable_quit_last", 81, 51, 0, 2, "..8"},
                                         click_case{"unsolvable_quit_right_edge", 82, 40, 0, 0, "008"},
                                         click_case{"unsolvable_quit_bottom_edge", 40, 52, 0, 0, "008"},
                                         click_case{"unsolvable_where_solve_was", 95, 40, 0, 0, "008"},
                                         click_case{"unsolvable_where_hint_was", 150, 40, 0, 0, "108"},
                                         click_case{"unsolvable_where_quit_was", 250, 40, 0, 0, "308"},
                                         click_case{"unsolvable_undo", 400, 40, 0, 4, "..8"},
                                         click_case{"unsolvable_undo_x_440", 440, 40, 0, 0, "608"},
                                         click_case{"peg_ladder_x_522_is_column_8", 522, 450, 1, 0, "848"},
                                         click_case{"peg_ladder_x_110_is_column_0", 110, 350, 1, 0, "038"}),
                         [](const testing::TestParamInfo<click_case>& i) {
                             return std::string(i.param.name);
                         });

// A command click returns at once, with the button still down.
TEST_F(MoveEntry, CommandClickReturnsBeforeTheRelease) {
    script::ScriptHost h;
    // (250, 40) is inside the quit box. The button is held for a while after the press, which
    // leaves time for getmove to return before the release.
    h.move_to(250, 40).press(1, 40).release();
    int buttons_at_return = -1;
    run_on_screen(h, [&] {
        printboard();
        EXPECT_EQ(getmove(), 2);
        // Must be read inside the run, directly after getmove; once the script has moved on, the
        // release may have been played.
        buttons_at_return = pc::mouse_state.buttons;
    });
    EXPECT_EQ(buttons_at_return, 1);
}

// A cell click writes the Y prompt and echoes the row without waiting; the
// picked peg shows red and the keypad diagram appears at the direction prompt.
TEST_F(MoveEntry, CellClickFillsBothCoordinates) {
    script::ScriptHost h;
    bool marked = false, red = false, diagram = false, y_prompt = false, y_echo = false;
    // The lambda samples the screen while getmove waits for the direction, since the peg mark is
    // cleared again by the time the move is complete. The results go into locals captured by
    // reference and are checked after the run.
    h.click(195, 250).wait(60).call([&] {
        marked = active[2][2] == 1;
        red = body_colour(2, 2) == RED;
        diagram = count_in(500, 46, 570, 86, WHITE) > 40;
        // The Y prompt occupies pixel rows 96 to 103, and its echo is the 8-pixel character cell
        // starting at Y_ECHO. Lit pixels are counted against a low bound, so the exact glyph
        // shapes do not matter.
        y_prompt = count_in(0, 96, Y_ECHO - 1, 103, WHITE) > 100;
        y_echo = count_in(Y_ECHO, 96, Y_ECHO + 7, 103, WHITE) > 4;
    });
    // Keypad 9 ends the entry and translates to '0'.
    h.keypad('9');
    EXPECT_EQ(play(h), 0);
    EXPECT_EQ(fx, '2');
    EXPECT_EQ(fy, '2');
    EXPECT_EQ(d, '0');
    EXPECT_EQ(mice, 0);
    EXPECT_TRUE(marked);
    EXPECT_TRUE(red);
    EXPECT_TRUE(diagram);
    EXPECT_TRUE(y_prompt);
    EXPECT_TRUE(y_echo);
}

// Once the column has been typed, the row is taken from keys only. The first click is on a cell in
// column 4, so fx staying '2' shows it was not taken as a new peg. The second, at (40, 40), is in
// a command box whether Solve is set (solve) or 0 (quit), and would have made the result 1 or 2.
TEST_F(MoveEntry, ClicksAtTheYPromptAreIgnored) {
    script::ScriptHost h;
    h.wait(30)
        .keypad('2')
        .wait(30)
        .click(319, 250)
        .wait(100)
        .click(40, 40)
        .wait(30)
        .keypad('2')
        .wait(30)
        .keypad('9');
    EXPECT_EQ(play(h), 0);
    EXPECT_EQ(fx, '2');
    EXPECT_EQ(fy, '2');
    EXPECT_EQ(d, '0');
}

// The echo comes before the letter is tested; the direction is never echoed
// and the diagram only appears at the direction prompt.
TEST_F(MoveEntry, PromptsAndEchoes) {
    {
        // Quitting at the first prompt must leave the later prompts and the diagram undrawn, yet
        // the q itself is echoed.
        script::ScriptHost h;
        h.key('q');
        EXPECT_EQ(play(h), 2);
        EXPECT_GT(count_in(0, 66, X_ECHO - 1, 73, WHITE), 100);
        EXPECT_GT(count_in(X_ECHO, 66, X_ECHO + 7, 73, WHITE), 4);
        EXPECT_EQ(ink_in(0, 96, 200, 103), 0);
        EXPECT_EQ(count_in(500, 46, 570, 86, WHITE), 0);
    }
    {
        // Puts the starting position back so that the second half does not build on the first.
        start_position(4, 0);
        script::ScriptHost h;
        h.keys("22").keypad('9');
        EXPECT_EQ(play(h), 0);
        EXPECT_GT(count_in(X_ECHO, 66, X_ECHO + 7, 73, WHITE), 4);
        EXPECT_GT(count_in(Y_ECHO, 96, Y_ECHO + 7, 103, WHITE), 4);
        EXPECT_GT(count_in(0, 126, DIR_END - 1, 133, WHITE), 100);
        // DIR_END is where an echo would begin after the direction prompt; no ink there means the
        // direction key was not written.
        EXPECT_EQ(ink_in(DIR_END, 124, 235, 136), 0);
        EXPECT_GT(count_in(500, 46, 570, 86, WHITE), 40);
        EXPECT_EQ(body_colour(2, 2), RED);  // the last blink cycle ends red
        // The mark on the picked peg has to be gone once getmove returns, or it would carry over
        // into the next turn.
        for (auto& column : active)
            for (int16_t mark : column) EXPECT_EQ(mark, 0);
    }
}

// Only cells inside the 9 x 5 grid are marked.
TEST_F(MoveEntry, OutOfGridEntryMarksNoPeg) {
    // Column 9 is past the last column, 8, and row 5 is past the last row, 4. The letter in "a2"
    // reads as column 0, so that entry is inside the grid and gets its mark.
    for (const char* keys : {"94", "45", "a2"}) {
        SCOPED_TRACE(keys);
        start_position(4, 0);
        // Different from both expected counts, so a sampling callback that never ran shows up as a
        // failure.
        int marks = -1;
        script::ScriptHost h;
        h.keys(keys).wait(60).call([&] {
            marks = 0;
            for (auto& column : active)
                for (int16_t mark : column) marks += mark;
        });
        h.keypad('5');
        EXPECT_EQ(play(h), 0);
        EXPECT_EQ(marks, keys[0] == 'a' ? 1 : 0);
    }
}

// The landing hole: a click mapped by the second ladder, then the direction
// from peg to hole. At the direction prompt command buttons are holes too.
struct landing_case {
    const char* name;
    // Column and row of the peg, typed as two keys.
    const char* peg;
    // Pixel position of the click on the landing hole.
    int x, y;
    // Expected direction code, or '8' when the hole is not a jump away from the peg.
    char d;
};

void PrintTo(const landing_case& c, std::ostream* os) { *os << c.name; }

class LandingClick : public MoveEntry, public testing::WithParamInterface<landing_case> {};

TEST_P(LandingClick, GivesTheDirection) {
    const landing_case& c = GetParam();
    script::ScriptHost h;
    // The pause lets the entry reach the direction prompt first; a click arriving at the Y prompt
    // would be ignored.
    h.keys(c.peg).wait(60).click(c.x, c.y);
    EXPECT_EQ(play(h), 0);
    EXPECT_EQ(d, c.d);
}

// Two cases tell the second ladder from the first. From (5, 1), x 522 must be column 7, so the
// hole (7, 3) is two right and two down, code '2'; the peg ladder would say column 8. From (3, 1),
// x 110 must be column 1, giving (1, 3) and code '3'. The button cases work the same way: (445,
// 40) is hole (6, 0), which from (4, 2) is up right, code '0'.
INSTANTIATE_TEST_SUITE_P(
    Holes, LandingClick,
    testing::Values(landing_case{"up_right", "22", 319, 50, '0'}, landing_case{"up_left", "62", 319, 50, '5'},
                    landing_case{"right", "04", 319, 450, '1'}, landing_case{"left", "84", 319, 450, '4'},
                    landing_case{"down_right", "22", 319, 450, '2'},
                    landing_case{"down_left", "22", 71, 450, '3'},
                    landing_case{"own_hole", "22", 195, 250, '8'},
                    landing_case{"neighbour", "22", 257, 150, '8'},
                    landing_case{"x_522_is_column_7", "51", 522, 350, '2'},
                    landing_case{"x_110_is_column_1", "31", 110, 350, '3'},
                    landing_case{"solve_button_is_hole_0_0", "22", 50, 40, '5'},
                    landing_case{"undo_button_is_hole_6_0", "42", 445, 40, '0'}),
    [](const testing::TestParamInfo<landing_case>& i) { return std::string(i.param.name); });

// A click and the pointer moving on at once (a window's events, arriving
// together while the prompt sits in a blink's delay): the click is read where
// it was made, at the X prompt as the peg and at the direction prompt as the
// landing hole, not where the pointer went after the release.
TEST_F(MoveEntry, AClickIsReadWhereItWasMadeThoughThePointerMovesOnAtOnce) {
    struct move_on_case {
        const char* name;
        const char* keys_first;  // typed before the click
        int x, y;                // the click
        const char* move;
    };
    const move_on_case cases[] = {
        {"peg_at_x_prompt", "", hole_x(2), hole_y(2), "220"},
        {"landing_hole_at_direction_prompt", "22", hole_x(4), hole_y(0), "220"},
    };
    for (const move_on_case& c : cases) {
        SCOPED_TRACE(c.name);
        start_position(4, 0);
        script::ScriptHost h;
        for (const char* k = c.keys_first; *k; k++) h.wait(30).keypad(*k);
        h.wait(60).during_delay().click(c.x, c.y).move_to(hole_x(0), hole_y(4));
        if (c.keys_first[0] == '\0') h.wait(60).keypad('9');
        EXPECT_EQ(play(h), 0);
        expect_entry(c.move);
    }
}

TEST_F(MoveEntry, OtherButtonsAtTheDirectionPromptAreNoClick) {
    script::ScriptHost h;
    h.keys("22").wait(60).click(319, 50, 2).wait(60).click(319, 50, 3).wait(60).keypad('9');
    EXPECT_EQ(play(h), 0);
    EXPECT_EQ(d, '0');
}

// other_coord's ladder: like the peg click's, except that column 8 starts
// above 524 and column 1 above 105. It reads y first, then x.
struct other_case {
    int x, y;
    // Expected column and row as digit characters, the form in which other_coord leaves them.
    char gx, gy;
};

// These cases have no name, so the coordinates identify a failing one.
void PrintTo(const other_case& c, std::ostream* os) { *os << "click at (" << c.x << ", " << c.y << ")"; }

class OtherCoord : public MoveEntry, public testing::WithParamInterface<other_case> {};

TEST_P(OtherCoord, MapsTheLandingHole) {
    const other_case& c = GetParam();
    script::ScriptHost h;
    h.click(c.x, c.y);
    // The peg is the same in every case; just the click varies, and getmove is not involved.
    fx = '4';
    fy = '2';
    run_on_screen(h, [] { other_coord(); });
    EXPECT_EQ(gx, c.gx);
    EXPECT_EQ(gy, c.gy);
}

// Pairs of neighbouring pixels fix each threshold from both sides: x 170 is still column 1 and 171
// is column 2, y 200 is still row 1 and 201 is row 2. Columns 2 to 8 start above 170, 233, 289,
// 351, 410, 465 and 524, and rows 1 to 4 above 100, 200, 300 and 400. The points (0, 0) and (639,
// 479) cover the corners of the screen.
INSTANTIATE_TEST_SUITE_P(Thresholds, OtherCoord,
                         testing::Values(other_case{0, 0, '0', '0'}, other_case{105, 100, '0', '0'},
                                         other_case{106, 101, '1', '1'}, other_case{110, 150, '1', '1'},
                                         other_case{170, 200, '1', '1'}, other_case{171, 201, '2', '2'},
                                         other_case{233, 300, '2', '2'}, other_case{234, 301, '3', '3'},
                                         other_case{289, 400, '3', '3'}, other_case{290, 401, '4', '4'},
                                         other_case{351, 479, '4', '4'}, other_case{352, 0, '5', '0'},
                                         other_case{410, 0, '5', '0'}, other_case{411, 0, '6', '0'},
                                         other_case{465, 0, '6', '0'}, other_case{466, 0, '7', '0'},
                                         other_case{522, 0, '7', '0'}, other_case{524, 0, '7', '0'},
                                         other_case{525, 0, '8', '0'}, other_case{639, 479, '8', '4'}));

// find_d works on the globals alone, so neither a screen nor a script is needed.
TEST(FindD, DirectionFromPegToLandingHole) {
    struct row {
        char fx, fy, gx, gy, d;
    };
    // A jump is two columns and two rows on a diagonal, or four columns along a row. So (4, 2) to
    // (8, 2) is '1', while (4, 2) to (5, 3) is only one step and gives '8', as do the peg's own
    // hole and a letter in place of the column.
    const row rows[] = {
        {'2', '2', '4', '0', '0'},
        {'0', '4', '4', '4', '1'},
        {'2', '2', '4', '4', '2'},
        {'4', '2', '2', '4', '3'},
        {'8', '4', '4', '4', '4'},
        {'6', '2', '4', '0', '5'},
        {'4', '2', '4', '2', '8'},
        {'4', '2', '5', '3', '8'},
        {'4', '2', '8', '2', '1'},
        {'4', '2', '6', '0', '0'},
        {'x', '2', '4', '0', '8'},
        {'4', '0', '8', '0', '1'},  // outside the triangle: still a direction, the rules reject it
    };
    for (const row& r : rows) {
        fx = r.fx;
        fy = r.fy;
        gx = r.gx;
        gy = r.gy;
        // No row expects 'z', so a path through find_d that leaves d unset fails instead of
        // passing on the previous row's value.
        d = 'z';
        find_d();
        EXPECT_EQ(d, r.d) << r.fx << r.fy << " to " << r.gx << r.gy;
    }
}

TEST(TranslateDir, KeypadDigitsToDirectionCodes) {
    struct row {
        char in, out;
    };
    // The codes run clockwise from up right: keys 9, 6, 3, 1, 4, 7 become '0' to '5'. The other
    // digits become '8', and characters that are not digits pass through so that command letters
    // survive. The translation must be applied once per key: 9 becomes '0', and a second pass
    // would turn that '0' into '8'.
    const row rows[] = {
        {'9', '0'}, {'6', '1'}, {'3', '2'}, {'1', '3'}, {'4', '4'}, {'7', '5'}, {'5', '8'},   {'2', '8'},
        {'0', '8'}, {'8', '8'}, {'q', 'q'}, {'s', 's'}, {'h', 'h'}, {'u', 'u'}, {'\0', '\0'}, {'.', '.'},
    };
    for (const row& r : rows) {
        d = r.in;
        translate_dir();
        // Printed as a number because the rows include the null character, which would not be
        // visible in the message.
        EXPECT_EQ(d, r.out) << "key " << int(r.in);
    }
}

}  // namespace
