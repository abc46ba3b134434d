// The built zarnel program in a real window under Xvfb, driven with xdotool
// and read back from screenshots: a short game from the title to "[N]o", and
// closing the window in the middle of things.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iostream>
#include <ostream>
#include <string>
#include <thread>

#include "board/board.h"
#include "display/layout.h"
#include "game/game.h"
#include "platform/pc.h"
#include "platform/script/script_host.h"
#include "state/game_state.h"
#include "tests/display/screen_test.h"
#include "tests/e2e/game_process.h"
#include "tests/platform/sdl/x_display.h"

namespace {

using Clock = std::chrono::steady_clock;

void sleep_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

using e2e::eventually;
using e2e::find_picture;
using e2e::Picture;
using e2e::Program;

uint32_t palette(int colour) { return pc::palette[colour]; }

class RealWindow : public ::testing::Test {
   protected:
    Program game;
    unsigned long id = 0;
    Picture pic;
    xdisplay::Screenshot shot;

    void SetUp() override {
        ASSERT_NE(getenv("DISPLAY"), nullptr)
            << "runs on an X display (tests/platform/sdl/with_xvfb.sh gives it one)";
        ASSERT_TRUE(game.start(ZARNEL_PROGRAM));
        ASSERT_TRUE(eventually([&] { return (id = xdisplay::find_window("Zarnel Game")) != 0; }, 5000, 20))
            << "no window titled \"Zarnel Game\"";
    }

    // A failed test leaves the screen as <suite>.<test>.actual.png in the build folder.
    void TearDown() override {
        if (!HasFailure()) return;
        const std::string name = screen_test::actual_picture_name();
        xdisplay::run("import -silent -window root " + name + " 2>/dev/null");
        std::cerr << "screen saved as " << name << "\n";
    }

    std::string win() const { return std::to_string(id); }
    bool take() { return xdisplay::screenshot(shot); }
    int at(double gx, double gy) const {
        uint32_t c = shot.at(pic.sx(gx), pic.sy(gy));
        for (int i = 0; i < 16; i++)
            if (pc::palette[i] == c) return i;
        return -1;
    }
    // Pixels of a colour in a rectangle of the picture, edges included.
    int count(int left, int top, int right, int bottom, int colour) const {
        int n = 0;
        for (int y = top; y <= bottom; y++)
            for (int x = left; x <= right; x++) n += at(x, y) == colour;
        return n;
    }
    // Pixels of a colour anywhere in the window (before a picture is found).
    int window_pixels(int colour) const {
        xdisplay::Geometry g = xdisplay::geometry(id);
        int n = 0;
        for (int y = g.y; y < g.y + g.h; y++)
            for (int x = g.x; x < g.x + g.w; x++) n += shot.at(x, y) == palette(colour);
        return n;
    }
    // Finds the picture anew (after a resize) and waits for a screen.
    bool wait_for(const std::function<bool()>& screen, int timeout_ms = 8000) {
        return eventually(
            [&] {
                if (!take()) return false;
                pic = find_picture(shot, xdisplay::geometry(id));
                return pic.found() && screen();
            },
            timeout_ms, 150);
    }
    void keys(const std::string& names) { ASSERT_TRUE(xdisplay::xdotool("key --delay 60 " + names)); }
    // A click on picture pixel (gx, gy), in the window's own coordinates,
    // with the button held about as long as a person holds it.
    void click(int gx, int gy) {
        pointer_at(gx, gy, "mousedown 1 sleep 0.12 mouseup 1");
        sleep_ms(250);
    }
    // Moves the pointer onto picture pixel (gx, gy), in the window's own
    // coordinates, and goes on with the xdotool commands `then` there.
    void pointer_at(int gx, int gy, const std::string& then) {
        xdisplay::Geometry g = xdisplay::geometry(id);
        int wx = pic.sx(gx) - g.x, wy = pic.sy(gy) - g.y;
        ASSERT_TRUE(xdisplay::xdotool("mousemove --window " + win() + " " + std::to_string(wx) + " " +
                                      std::to_string(wy) + " " + then));
    }
    void focus() { ASSERT_TRUE(xdisplay::xdotool("windowfocus --sync " + win())); }
    // From the title to the first turn of a game started at (4, 0).
    void to_the_first_turn() {
        ASSERT_TRUE(wait_for([&] { return starting_hole_screen(); })) << "no starting-hole screen";
        focus();
        keys("4 0");
        ASSERT_TRUE(wait_for([&] { return board_screen() && hole_empty(4, 0); }))
            << "no board after choosing (4, 0)";
    }

    bool starting_hole_screen() {
        return at(319, 300) == BLUE && count(0, 66, 215, 74, WHITE) > 40 && at(95, 50) == BLACK;
    }
    bool board_screen() { return at(95, 50) == WHITE && at(319, 300) == BLUE; }
    bool hole_empty(int x, int y) {
        const screen_point p = hole_centre(x, y, SCREEN_MID_X);
        return at(p.x, p.y) == BLACK;
    }
    bool peg_at(int x, int y) {
        const screen_point p = hole_centre(x, y, SCREEN_MID_X);
        int c = at(p.x, p.y - 15);
        return c != BLACK && c != BLUE && c >= 0;
    }
    bool close_window() {
        int status = 0;
        xdisplay::run(std::string(CLOSE_WINDOW_TOOL) + " " + win(), &status);
        return status == 0;
    }
};

// The picture the script backend shows for the same game, for comparison.
pc::Video reference_dialog;

void play_reference_game() {
    script::ScriptHost h;
    auto pause = [&] { h.wait(100); };
    h.keys("40");
    pause();
    h.key('2');
    pause();
    h.key('2');
    pause();
    h.keypad('9');
    pause();
    h.click(443, 250);
    pause();
    h.click(195, 250);
    pause();
    h.key('q');
    h.wait(200).call([] { reference_dialog = pc::video; });
    h.wait(100).key('n');
    reset();
    script::run(h, zarnel_main);
}

TEST_F(RealWindow, AShortGameFromTheTitleToNo) {
    // The title, for four seconds.
    ASSERT_TRUE(eventually([&] { return take() && window_pixels(WHITE) > 300; }, 3000, 100)) << "no title";
    // Nothing but the title's white on black yet: no triangle.
    EXPECT_EQ(window_pixels(BLUE), 0);

    ASSERT_NO_FATAL_FAILURE(to_the_first_turn());
    EXPECT_GT(count(420, 116, 610, 124, GREEN), 40) << "the status line in green";
    EXPECT_EQ(count(420, 116, 610, 124, RED), 0);

    // A move by keys, the direction on the keypad.
    keys("2 2 KP_9");
    ASSERT_TRUE(wait_for([&] { return hole_empty(2, 2) && hole_empty(3, 1) && peg_at(4, 0); }))
        << "the typed move was not played";

    // Another window size, another scale (the picture fills the height,
    // 933 x 700): clicks still land on the holes.
    ASSERT_TRUE(xdisplay::xdotool("windowsize --sync " + win() + " 1000 700"));
    ASSERT_TRUE(wait_for([&] { return board_screen() && std::abs(pic.scale - 700 / 480.0) < 0.01; }, 5000))
        << "the picture does not fill the height after resizing to 1000 x 700";
    click(443, 250);  // the peg at (6, 2)
    click(195, 250);  // its landing hole (2, 2)
    ASSERT_TRUE(wait_for([&] { return hole_empty(6, 2) && hole_empty(4, 2) && peg_at(2, 2); }))
        << "the clicked move was not played";
    // Back to a whole-number scale, where every screen pixel has window
    // pixels of its own colour to read back (between whole scales a thin
    // stroke shows only mixed with its neighbours).
    ASSERT_TRUE(xdisplay::xdotool("windowsize --sync " + win() + " 1280 960"));
    ASSERT_TRUE(wait_for([&] { return board_screen() && std::abs(pic.scale - 2.0) < 0.01; }, 5000))
        << "no picture at scale 2 after resizing back to 1280 x 960";

    keys("q");
    ASSERT_TRUE(wait_for([&] { return at(144, 239) == LIGHTBLUE && at(119, 370) == RED; }))
        << "no rating and dialog after Quit";
    EXPECT_GT(count(125, 345, 513, 404, RED), 200) << "the rating text in red";

    // The same game on the script backend shows the same picture.
    play_reference_game();
    int differ = 0;
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++) differ += at(x, y) != reference_dialog.pixels[y][x];
    std::cerr << differ << " of 307200 pixels differ from the script backend's picture\n";
    EXPECT_EQ(differ, 0) << differ << " pixels differ from the script backend's picture";

    keys("n");
    EXPECT_EQ(game.wait_exit(5000), 0) << "exit status after \"[N]o\"";
}

// A click as short as xdotool makes it (press and release in one go) lands
// while the prompts wait in their 25 ms blink phases: it must still count.
TEST_F(RealWindow, AQuickClickDuringTheBlinkIsNotLost) {
    ASSERT_TRUE(wait_for([&] { return starting_hole_screen(); }, 8000)) << "no starting-hole screen";
    focus();
    keys("4 0");
    ASSERT_TRUE(wait_for([&] { return board_screen() && hole_empty(4, 0); }))
        << "no board after choosing (4, 0)";
    auto quick_click = [&](int gx, int gy) {
        pointer_at(gx, gy, "click 1");
        sleep_ms(300);
    };
    quick_click(443, 250);  // the peg at (6, 2), picked at the blinking X prompt
    quick_click(319, 50);   // its landing hole (4, 0), at the blinking direction prompt
    EXPECT_TRUE(wait_for([&] { return hole_empty(6, 2) && hole_empty(5, 1) && peg_at(4, 0); }))
        << "a quick click was lost";
    keys("q");
    ASSERT_TRUE(wait_for([&] { return at(144, 239) == LIGHTBLUE; })) << "no dialog after Quit";
    keys("n");
    EXPECT_EQ(game.wait_exit(5000), 0);
}

// A digit typed and then a click as short as xdotool makes it, sent in one
// go at the blinking X prompt: the wait finds the digit first, so it is the
// column, and the click is lost. The Y prompt waits; no peg is picked and no
// direction prompt is drawn.
TEST_F(RealWindow, ADigitThenAQuickClickAtTheBlinkingXPromptIsTheColumn) {
    to_the_first_turn();
    keys("6 2 7");  // (6, 2) up-left into (4, 0): the landed peg blinks at the next X prompt
    ASSERT_TRUE(wait_for([&] { return hole_empty(6, 2) && hole_empty(5, 1) && peg_at(4, 0); }))
        << "the typed move was not played";
    sleep_ms(300);
    pointer_at(195, 250, "key 2 click 1");  // the digit, then a click on the peg at (2, 2)
    sleep_ms(400);
    ASSERT_TRUE(take());
    EXPECT_GT(count(0, 96, 150, 103, WHITE), 100) << "no Y prompt";
    EXPECT_EQ(count(500, 46, 570, 86, WHITE), 0) << "the click picked a peg: the direction prompt is up";
    keys("q");
    ASSERT_TRUE(wait_for([&] { return at(144, 239) == LIGHTBLUE; })) << "no dialog after Quit";
    keys("n");
    EXPECT_EQ(game.wait_exit(5000), 0);
}

// Clicks made while the game reads no mouse do nothing: a double click in
// the middle of the title (over the hole (4, 2) once the starting-hole screen
// is up) chooses no starting hole, and two clicks on the landing hole at the
// Y prompt after a typed X play no move, so the direction prompt waits.
TEST_F(RealWindow, ClicksWhileTheGameReadsNoMouseAreLost) {
    ASSERT_TRUE(eventually([&] { return take() && window_pixels(WHITE) > 300; }, 3000, 50)) << "no title";
    xdisplay::Geometry g = xdisplay::geometry(id);
    ASSERT_TRUE(xdisplay::xdotool("mousemove --window " + win() + " " + std::to_string(g.w / 2) + " " +
                                  std::to_string(g.h / 2) + " click --repeat 2 --delay 120 1"));
    ASSERT_TRUE(wait_for([&] { return starting_hole_screen(); })) << "no starting-hole screen";
    sleep_ms(500);
    ASSERT_TRUE(take());
    EXPECT_TRUE(starting_hole_screen()) << "a click made during the title chose a starting hole";
    focus();
    keys("4 0");
    ASSERT_TRUE(wait_for([&] { return board_screen() && hole_empty(4, 0) && peg_at(4, 2); }))
        << "no board after choosing (4, 0)";

    keys("2");
    sleep_ms(300);
    pointer_at(319, 50, "click --repeat 2 --delay 100 1");  // the landing hole (4, 0), at the Y prompt
    sleep_ms(150);
    keys("2");
    auto direction_prompt = [&] { return count(500, 46, 570, 86, WHITE) > 20; };
    ASSERT_TRUE(wait_for(direction_prompt)) << "no direction prompt after the typed Y";
    sleep_ms(500);
    ASSERT_TRUE(take());
    EXPECT_TRUE(direction_prompt() && hole_empty(4, 0) && peg_at(2, 2))
        << "the clicks at the Y prompt played a move";
    keys("KP_9");
    EXPECT_TRUE(wait_for([&] { return hole_empty(2, 2) && hole_empty(3, 1) && peg_at(4, 0); }))
        << "the typed direction did not play the move";
    keys("q");
    ASSERT_TRUE(wait_for([&] { return at(144, 239) == LIGHTBLUE; })) << "no dialog after Quit";
    keys("n");
    EXPECT_EQ(game.wait_exit(5000), 0);
}

// A click held as long as people hold one (50 ms to a second) is one click:
// Hint plays one jump, Solve on the left half of its button (where the
// replay's Quit lies) leaves the replay waiting at its first prompt, and
// [Y]es leaves the starting-hole screen waiting with all fifteen pegs.
class HeldClick : public RealWindow, public testing::WithParamInterface<int> {
   protected:
    void held_click(int gx, int gy) {
        char held[16];
        std::snprintf(held, sizeof held, "%.3f", GetParam() / 1000.0);
        pointer_at(gx, gy, std::string("mousedown 1 sleep ") + held + " mouseup 1");
        sleep_ms(400);
    }
    int pegs() {
        int n = 0;
        for (int y = 0; y < 5; y++)
            for (int x = 4 - y; x <= 4 + y; x += 2) n += peg_at(x, y);
        return n;
    }
    bool replay_first_prompt() {
        return at(95, 50) == BLACK && at(40, 45) == WHITE && count(10, 66, 180, 84, WHITE) > 40;
    }
};

TEST_P(HeldClick, IsOneCommand) {
    ASSERT_NO_FATAL_FAILURE(to_the_first_turn());

    held_click(150, 38);  // [H]int
    ASSERT_TRUE(wait_for([&] { return board_screen() && pegs() == 13; })) << "no hint played";
    sleep_ms(500);
    ASSERT_TRUE(take());
    EXPECT_EQ(pegs(), 13) << "a held Hint played more than one jump";

    held_click(50, 38);  // [S]olve, over where the replay's Quit button lies
    ASSERT_TRUE(wait_for([&] { return replay_first_prompt(); }))
        << "the replay does not wait at its first prompt";
    sleep_ms(500);
    ASSERT_TRUE(take());
    EXPECT_TRUE(replay_first_prompt()) << "the held Solve click went on into the replay";
    EXPECT_EQ(pegs(), 13) << "the replay played a jump unseen";

    keys("q");
    ASSERT_TRUE(wait_for([&] { return at(144, 239) == LIGHTBLUE; })) << "no dialog after the replay's q";
    held_click(420, 240);  // [Y]es
    ASSERT_TRUE(wait_for([&] { return starting_hole_screen(); })) << "no starting-hole screen after [Y]es";
    sleep_ms(500);
    ASSERT_TRUE(take());
    EXPECT_TRUE(starting_hole_screen()) << "the held [Y]es chose a starting hole";
    EXPECT_EQ(pegs(), 15);

    keys("4 0 q");
    ASSERT_TRUE(wait_for([&] { return at(144, 239) == LIGHTBLUE; })) << "no dialog after Quit";
    keys("n");
    EXPECT_EQ(game.wait_exit(5000), 0);
}

INSTANTIATE_TEST_SUITE_P(HeldFor, HeldClick, testing::Values(50, 350, 1000),
                         [](const testing::TestParamInfo<int>& i) { return std::to_string(i.param) + "ms"; });

// A thousand clicks at once on Undo (each one a new turn on the same board,
// so the game ends up at the X prompt whichever clicks were kept), then q:
// the queued clicks are bounded, so the key quits within moments instead of
// waiting behind every click. A key typed while a turn begins is flushed by the
// game, as ever, so q is typed again should the first one meet that.
TEST_F(RealWindow, AKeyAfterAClickFloodTakesEffectAtOnce) {
    ASSERT_NO_FATAL_FAILURE(to_the_first_turn());
    pointer_at(400, 38, "click --repeat 1000 --delay 0 1 sleep 0.3 key q");
    bool quit = false;
    for (int tries = 0; tries < 3 && !quit; tries++) {
        if (tries > 0) keys("q");
        quit = wait_for([&] { return at(144, 239) == LIGHTBLUE; }, 1500);
    }
    EXPECT_TRUE(quit) << "q did not quit soon after the clicks";
    keys("n");
    EXPECT_EQ(game.wait_exit(5000), 0);
}

// Closing the window at any of the game's waits ends the program cleanly.
enum class Wait { Title, BlinkingPeg, Replay, Dialog };
struct close_case {
    const char* name;
    Wait wait;
    const char* keys;  // typed on the starting-hole screen to get there
};

void PrintTo(const close_case& c, std::ostream* os) { *os << c.name; }

class Closing : public RealWindow, public testing::WithParamInterface<close_case> {
   protected:
    bool title_shown() { return take() && window_pixels(WHITE) > 300 && window_pixels(BLUE) == 0; }
    bool reached(Wait w) {
        switch (w) {
            case Wait::Title: return true;
            // The direction prompt: the keypad diagram is up and the peg blinks.
            case Wait::BlinkingPeg: return count(500, 46, 570, 86, WHITE) > 20;
            // The replay's only button and its prompt.
            case Wait::Replay:
                return at(95, 50) == BLACK && at(40, 45) == WHITE && count(10, 66, 180, 84, WHITE) > 40;
            case Wait::Dialog: return at(144, 239) == LIGHTBLUE;
        }
        return false;
    }
};

TEST_P(Closing, EndsTheProgramWithStatusZero) {
    const close_case& c = GetParam();
    if (c.wait == Wait::Title) {
        ASSERT_TRUE(eventually([&] { return title_shown(); }, 3000)) << "no title";
    } else {
        ASSERT_TRUE(wait_for([&] { return starting_hole_screen(); })) << "no starting-hole screen";
        focus();
        keys(c.keys);
        ASSERT_TRUE(wait_for([&] { return reached(c.wait); })) << "did not get to the wait";
    }
    ASSERT_TRUE(close_window());
    EXPECT_EQ(game.wait_exit(5000), 0);
}

INSTANTIATE_TEST_SUITE_P(AtEachWait, Closing,
                         testing::Values(close_case{"Title", Wait::Title, ""},
                                         close_case{"BlinkingPeg", Wait::BlinkingPeg, "4 0 2 2"},
                                         close_case{"Replay", Wait::Replay, "4 0 s"},
                                         close_case{"Dialog", Wait::Dialog, "4 0 q"}),
                         [](const testing::TestParamInfo<close_case>& i) {
                             return std::string(i.param.name);
                         });

}  // namespace
