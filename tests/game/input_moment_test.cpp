// A click belongs to the moment it is made: whole games on the script backend
// where a click comes while nothing reads the mouse (the title, the Y prompt
// after a typed X), where a key follows clicks, where clicks come ten a
// second, and where a press held through a key-answered dialog starts the
// next game; the turn loop's keyboard flushes; and a scripted run that polls
// the same whatever the speed of the machine.
#include "tests/game/game_script.h"

#include <chrono>
#include <vector>

using namespace game_test;

namespace {

class InputMoment : public GameTest {};

// Hole centres on the 640 x 480 screen, known before any run has opened it
// (hole_x and hole_y follow midx, which start-up sets).
constexpr int SCREEN_MIDX = (pc::SCREEN_W - 1) / 2;
int at_x(int x) { return hole_centre(x, 0, SCREEN_MIDX).x; }
int at_y(int y) { return hole_centre(0, y, SCREEN_MIDX).y; }

// Clicks on the hole (6, 2) while the title is up: the game starts where
// the keys say, and a second click enters nothing either.
TEST_F(InputMoment, ClicksDuringTheTitleAreLost) {
    for (int clicks : {1, 2}) {
        SCOPED_TRACE(std::to_string(clicks) + " click(s)");
        script::ScriptHost h;
        h.during_delay().wait(1000);
        for (int i = 0; i < clicks; i++) h.wait(80).click(at_x(6), at_y(2));
        Player p(h);
        std::string at_entry;
        p.look([&] { at_entry = position(); });
        p.keys("40");
        std::string started;
        p.look([&] { started = position(); });
        run_game(h);
        EXPECT_EQ(at_entry, std::string(15, CELL_PEG)) << "the starting-hole entry still waits";
        EXPECT_EQ(started, start_position(4, 0));
    }
}

// A press made on the hole (6, 2) while the title is up and let go only
// after the starting-hole entry began is taken there, where the pointer is:
// the mouse reset between the two, which cannot move a window's pointer,
// does not make it a click on the screen's centre, the hole (4, 2).
TEST_F(InputMoment, APressHeldPastTheTitleIsReadWhereThePointerIs) {
    script::ScriptHost h;
    h.during_delay().wait(1000).move_to(at_x(6), at_y(2)).press(1, 40).wait(5000).release();
    Player p(h);
    std::string started;
    p.look([&] { started = position(); });
    run_game(h);
    EXPECT_EQ(started, start_position(6, 2));
}

// After a typed X only a key ends the Y prompt: two clicks on the landing
// hole there are gone by the direction prompt, which waits for its own input.
TEST_F(InputMoment, ClicksAtTheYPromptDoNothing) {
    script::ScriptHost h;
    Player p(h);
    p.keys("40").key('2');
    h.wait(300).click(at_x(4), at_y(0)).wait(60).click(at_x(4), at_y(0));
    p.key('2');
    std::string at_direction;
    p.look([&] { at_direction = position(); });
    h.wait(100).keypad('9');
    std::string after;
    p.look([&] { after = position(); });
    run_game(h);
    EXPECT_EQ(at_direction, start_position(4, 0)) << "no move was played from the clicks";
    EXPECT_EQ(after, after_winning_moves(1)) << "the typed direction plays the move";
}

// In the replay, two quick clicks and then q, at once or a little later:
// both clicks play their jump before q ends the replay.
TEST_F(InputMoment, AKeyAfterClicksTakesEffectAfterThem) {
    for (int gap_ms : {0, 10, 40}) {
        SCOPED_TRACE("q " + std::to_string(gap_ms) + " ms after the clicks");
        script::ScriptHost h;
        Player p(h);
        p.keys("40s");
        h.wait(200).click(500, 300).click(500, 300).wait(gap_ms).key('q');
        std::string stopped_at;
        bool dialog = false;
        p.look([&] {
            stopped_at = position();
            dialog = dialog_shown();
        });
        run_game(h);
        EXPECT_TRUE(dialog) << "q ended the replay";
        EXPECT_EQ(stopped_at, after_winning_moves(2)) << "after both clicks' jumps";
    }
}

// Ten clicks a second, each press 60 ms, in the replay: every one plays a jump.
TEST_F(InputMoment, TenClicksASecondAreAllSeen) {
    script::ScriptHost h;
    Player p(h);
    p.keys("40s");
    h.during_delay().wait(200);  // as a window's clicks, they come during the blink's phases too
    for (int i = 0; i < 10; i++) h.move_to(500, 300).press().wait(60).release().wait(40);
    p.key('q');
    std::string stopped_at;
    p.look([&] { stopped_at = position(); });
    run_game(h);
    EXPECT_EQ(stopped_at, after_winning_moves(10));
}

// The button held outside the dialog's cells answers nothing; y does. Still
// held when the starting-hole entry begins, it counts there at once as a
// click at the pointer, over the hole (2, 2).
TEST_F(InputMoment, APressThatAnsweredNothingCountsAtTheStartingHole) {
    script::ScriptHost h;
    Player p(h);
    p.keys("40q");
    h.wait(200).move_to(at_x(2), at_y(2)).press().wait(100).key('y').wait(300).release();
    std::string started;
    p.look([&] { started = position(); });
    run_game(h);
    EXPECT_EQ(started, start_position(2, 2));
}

// Keys typed ahead with no pause: after the starting hole's Y (eaten before
// the first board is drawn), and after the move that ends the game (eaten
// before the rating and the dialog, which then waits for an answer of its own).
TEST_F(InputMoment, KeysTypedAheadAtATurnAreDropped) {
    {
        SCOPED_TRACE("before the board is drawn");
        script::ScriptHost h;
        Player p(h);
        p.keys("40");
        h.keys("22");  // while the first turn begins
        p.move(winning_game[0].xy, winning_game[0].keypad);
        std::string after;
        p.look([&] { after = position(); });
        run_game(h);
        EXPECT_EQ(after, after_winning_moves(1));
    }
    {
        SCOPED_TRACE("after the last move");
        script::ScriptHost h;
        Player p(h);
        p.keys("40");
        for (const typed_move& m : winning_game) p.move(m.xy, m.keypad);
        h.key('n');  // while the game ends
        bool dialog = false;
        p.look([&] { dialog = dialog_shown(); });
        p.key('n');
        EXPECT_EQ(run_game(h), script::Outcome::Returned);
        EXPECT_TRUE(dialog) << "the dialog waited for its own answer";
    }
}

// A host that counts its input polls and may spend real time at each
// present, as a slow machine or a busy one would between polls.
class CountingHost : public script::ScriptHost {
   public:
    explicit CountingHost(int busy_us) : busy_us_(busy_us) {}
    void pump(int wait_ms, host::Pump why) override {
        if (why == host::Pump::Input) input_polls++;
        ScriptHost::pump(wait_ms, why);
    }
    void present() override {
        auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(busy_us_);
        while (std::chrono::steady_clock::now() < until) {
        }
        ScriptHost::present();
    }
    int input_polls = 0;

   private:
    int busy_us_;
};

TEST_F(InputMoment, AScriptedRunIsTheSameOnAFastOrASlowMachine) {
    struct Run {
        int polls = 0;
        std::vector<std::vector<uint8_t>> pictures;
    };
    auto play = [](int busy_us) {
        CountingHost h(busy_us);
        Player p(h);
        Run run;
        auto picture = [&] {
            const uint8_t* px = &pc::video.pixels[0][0];
            run.pictures.emplace_back(px, px + sizeof pc::video.pixels);
        };
        p.keys("40").look(picture);
        h.wait(1000);
        p.move(winning_game[0].xy, winning_game[0].keypad).look(picture);
        p.click(at_x(6), at_y(2))
            .look(picture)
            .click(at_x(2), at_y(2))
            .look(picture)
            .key('q')
            .look(picture)
            .key('n');
        run_game(h);
        run.polls = h.input_polls;
        return run;
    };
    Run fast = play(0), slow = play(300);
    EXPECT_EQ(fast.polls, slow.polls);
    ASSERT_EQ(fast.pictures.size(), 5u);
    EXPECT_TRUE(fast.pictures == slow.pictures);
}

}  // namespace
