// The waits for a key or a click and the click-to-cell ladder.
#include "input/waits.h"

#include <gtest/gtest.h>

#include "services/conio.h"
#include "services/mouse.h"
#include "tests/display/screen_test.h"

using namespace screen_test;

namespace {

// Plays scripted mouse and key events against the input waits and checks both what they return and
// what they leave in the shared globals mouseact, fx and fy. A test queues its events on a
// ScriptHost, then run_on_screen runs a lambda that calls the wait while those events arrive.
// Results leave the lambda through captured locals, which start at a value the test does not
// expect, so a wait that never returned cannot pass. Button state is read inside the lambda, right
// after the wait, because the tests care about that moment.
class Waits : public ScreenTest {
   protected:
    void SetUp() override { start_position(); }
};

// mouse_input's ladder, seen through a click that ends waitpress2. Strict
// thresholds: 520 is still column 7, 115 still column 0, 100 still row 0.
struct ladder_case {
    int x, y;
    char fx, fy;
};

// Found by GoogleTest through argument-dependent lookup, so a failing case is reported by its
// coordinates instead of as raw bytes.
void PrintTo(const ladder_case& c, std::ostream* os) { *os << "click at (" << c.x << ", " << c.y << ")"; }

class ClickLadder : public Waits, public testing::WithParamInterface<ladder_case> {};

TEST_P(ClickLadder, MapsThePointerToCellDigits) {
    const ladder_case& c = GetParam();
    script::ScriptHost h;
    h.click(c.x, c.y);
    char result = 'z';
    run_on_screen(h, [&] { result = waitpress2(); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(mouseact, 1);
    EXPECT_EQ(fx, c.fx);
    EXPECT_EQ(fy, c.fy);
}

// Most values sit in pairs on either side of a threshold: x 115 gives '0' and 116 gives '1'. The
// first ten cases also step y over 100, 200, 300 and 400; the later ones finish the columns, with
// 521 already in column 8.
INSTANTIATE_TEST_SUITE_P(Thresholds, ClickLadder,
                         testing::Values(ladder_case{0, 0, '0', '0'}, ladder_case{115, 100, '0', '0'},
                                         ladder_case{116, 101, '1', '1'}, ladder_case{170, 200, '1', '1'},
                                         ladder_case{171, 201, '2', '2'}, ladder_case{233, 300, '2', '2'},
                                         ladder_case{234, 301, '3', '3'}, ladder_case{289, 400, '3', '3'},
                                         ladder_case{290, 401, '4', '4'}, ladder_case{351, 479, '4', '4'},
                                         ladder_case{352, 50, '5', '0'}, ladder_case{410, 150, '5', '1'},
                                         ladder_case{411, 150, '6', '1'}, ladder_case{465, 250, '6', '2'},
                                         ladder_case{466, 250, '7', '2'}, ladder_case{520, 450, '7', '4'},
                                         ladder_case{521, 450, '8', '4'}, ladder_case{639, 479, '8', '4'}));

TEST_F(Waits, Waitpress2ReturnsTheKey) {
    script::ScriptHost h;
    h.wait(50).key('7');
    char result = 0;
    run_on_screen(h, [&] { result = waitpress2(); });
    EXPECT_EQ(result, '7');
    EXPECT_EQ(mouseact, 0);
    // A plain 0, not the digit '0', so a key press cannot be mistaken for a click in column 0.
    EXPECT_EQ(fx, 0);
}

TEST_F(Waits, Waitpress2ReturnsOnlyOnceTheButtonIsReleased) {
    script::ScriptHost h;
    h.click(319, 50);
    int buttons_at_return = -1;
    run_on_screen(h, [&] {
        waitpress2();
        buttons_at_return = pc::mouse_state.buttons;
    });
    EXPECT_EQ(buttons_at_return, 0);
    // The release has to be consumed as well; a wait returning on the press would leave it in the
    // script.
    EXPECT_TRUE(h.used_up());
}

// Right, middle, or left together with another button: no click, the wait
// goes on until the key.
class NotAClick : public Waits, public testing::WithParamInterface<int> {};

TEST_P(NotAClick, Waitpress2WaitsOn) {
    script::ScriptHost h;
    h.click(319, 50, GetParam()).wait(50).key('k');
    char result = 0;
    run_on_screen(h, [&] { result = waitpress2(); });
    EXPECT_EQ(result, 'k');
    EXPECT_EQ(mouseact, 0);
}

TEST_P(NotAClick, Waitpress3WaitsOn) {
    script::ScriptHost h;
    // The pointer is inside the quit box on purpose: if one of these buttons counted as a click,
    // the result would be 'q' instead of 'k'.
    h.click(40, 40, GetParam()).wait(50).key('k');
    char result = 0;
    run_on_screen(h, [&] { result = waitpress3(); });
    EXPECT_EQ(result, 'k');
}

// The values are button bit masks: 3, 5 and 7 contain the left bit 1 plus others, so testing that
// bit alone would wrongly accept them.
INSTANTIATE_TEST_SUITE_P(Buttons, NotAClick, testing::Values(2, 4, 3, 5, 7));

// A button held when the wait starts is a click at once; a key waiting at the
// same moment stays queued.
TEST_F(Waits, Waitpress2TakesAHeldButtonAndLeavesTheKey) {
    script::ScriptHost h;
    h.move_to(195, 450).press(1, 12).key('k').release();
    char result = 'z';
    bool key_left = false;
    run_on_screen(h, [&] {
        // Spins until the key is queued. The press comes before it in the script, so waitpress2
        // starts with both a held button and a waiting key and has to choose.
        while (!kbhit()) {
        }
        result = waitpress2();
        key_left = kbhit();
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(mouseact, 1);
    // 195 lies between 171 and 233, hence column '2'; 450 is past 400, hence row '4'.
    EXPECT_EQ(fx, '2');
    EXPECT_EQ(fy, '4');
    EXPECT_TRUE(key_left);
}

// waitpress3: 'q' when the pointer is inside x < 82, y < 52 at any moment
// while the left button is held, 0 for any other click.
struct quit_case {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything; each one
    // receives the host to fill.
    void (*script)(script::ScriptHost&);
    char result;
};

void PrintTo(const quit_case& c, std::ostream* os) { *os << c.name; }

class Waitpress3 : public Waits, public testing::WithParamInterface<quit_case> {};

TEST_P(Waitpress3, QuitBoxAndDrags) {
    const quit_case& c = GetParam();
    script::ScriptHost h;
    c.script(h);
    char result = 'z';
    run_on_screen(h, [&] { result = waitpress3(); });
    EXPECT_EQ(result, c.result);
}

// Holds the left button from the first point to the second, so the pointer moves while the button
// is down and the release happens at the end point.
void drag(script::ScriptHost& h, int x0, int y0, int x1, int y1) {
    h.move_to(x0, y0).press(1, 40).wait(5).move_to(x1, y1).wait(5).release();
}

// 81 and 51 are the last coordinates inside the box, 82 and 52 the first outside. The names become
// test names, so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Clicks, Waitpress3,
    testing::Values(quit_case{"key", [](script::ScriptHost& h) { h.key('x'); }, 'x'},
                    quit_case{"inside", [](script::ScriptHost& h) { h.click(40, 40); }, 'q'},
                    quit_case{"last_pixel_inside", [](script::ScriptHost& h) { h.click(81, 51); }, 'q'},
                    quit_case{"right_edge", [](script::ScriptHost& h) { h.click(82, 40); }, 0},
                    quit_case{"bottom_edge", [](script::ScriptHost& h) { h.click(40, 52); }, 0},
                    quit_case{"above_the_button", [](script::ScriptHost& h) { h.click(40, 5); }, 'q'},
                    quit_case{"elsewhere", [](script::ScriptHost& h) { h.click(319, 250); }, 0},
                    quit_case{"dragged_in", [](script::ScriptHost& h) { drag(h, 319, 250, 40, 40); }, 'q'},
                    quit_case{"dragged_in_and_out",
                              [](script::ScriptHost& h) {
                                  // Starts and ends outside, with one stop at (40, 40) in between.
                                  // The expected 'q' shows that the visit is remembered until the
                                  // release, not judged from the final position.
                                  h.move_to(319, 250)
                                      .press(1, 60)
                                      .wait(5)
                                      .move_to(40, 40)
                                      .wait(5)
                                      .move_to(319, 250)
                                      .wait(5)
                                      .release();
                              },
                              'q'},
                    quit_case{"dragged_out", [](script::ScriptHost& h) { drag(h, 40, 40, 319, 250); }, 'q'}),
    [](const testing::TestParamInfo<quit_case>& i) { return std::string(i.param.name); });

TEST_F(Waits, Waitpress3KeyWinsOverAHeldButton) {
    script::ScriptHost h;
    char result = 0;
    run_on_screen(h, [&] {
        // Set directly rather than scripted, so pointer, button and key are all in place before
        // waitpress3 first looks. The held button alone would give 'q'; the key is taken first,
        // the opposite of waitpress2.
        pc::mouse_move_to(40, 40);
        pc::mouse_set_buttons(1);
        pc::key_push('z', 0);
        result = waitpress3();
    });
    EXPECT_EQ(result, 'z');
}

TEST_F(Waits, MouseInputWaitsForTheRelease) {
    script::ScriptHost h;
    h.move_to(443, 250).press(1, 30).release();
    int buttons_at_return = -1;
    run_on_screen(h, [&] {
        mouse m;
        // Keeps querying until the press is seen, so mouse_input is entered with the button
        // already down, and the release is still to come.
        while (m.button() != 1) {
        }
        mouse_input();
        buttons_at_return = pc::mouse_state.buttons;
    });
    // mouse_input answers through the globals: 443 lies between 411 and 465, giving '6', and 250
    // between 201 and 300, giving '2'.
    EXPECT_EQ(fx, '6');
    EXPECT_EQ(fy, '2');
    EXPECT_EQ(buttons_at_return, 0);
}

}  // namespace
