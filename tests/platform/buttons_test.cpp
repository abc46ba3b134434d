// What reaches the driver state and the keyboard buffer, and when: a click
// made while a wait on the button is open is seen by it and keys wait behind
// it, one made while none is open leaves nothing behind, a backlog loses
// whole clicks, a quick click behind an unread key is lost, and a press that
// answered a wait once reads as up until released.
#include "platform/buttons.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/pc.h"

namespace {

class Buttons : public ::testing::Test {
   public:
    void SetUp() override {
        pc::power_on();
        buttons::reset();
    }

    // One poll of a mouse-reading wait: the poll, then a query of the button.
    int query_poll() {
        buttons::poll();
        return buttons::query();
    }

    // The button states the queries of a wait report, one entry per change
    // from `last`, until nothing is left to take in.
    std::vector<int> queried_changes(int last = 0) {
        std::vector<int> seen;
        for (int i = 0; i < 1000; i++) {
            int b = query_poll();
            if (b != last) seen.push_back(last = b);
            if (!buttons::pending() && i > buttons::HOLD_POLLS) break;
        }
        return seen;
    }

    void start_reading() { buttons::follow(true); }
};

TEST_F(Buttons, AQuickClickWhileReadingIsSeenThenHeldThenReleased) {
    start_reading();
    buttons::move_to(100, 200);
    buttons::set(1);
    buttons::set(0);
    for (int i = 0; i < 50; i++) buttons::poll();  // polls without a query (kbhit)
    EXPECT_EQ(pc::mouse_state.buttons, 1) << "no query has seen the press yet";
    EXPECT_EQ(pc::mouse_state.x, 100);
    int polls_down = 0;
    while (query_poll() == 1 && polls_down < 100) polls_down++;
    EXPECT_EQ(polls_down, buttons::HOLD_POLLS) << "seen by HOLD_POLLS queries, then released";
    EXPECT_EQ(pc::mouse_state.buttons, 0);
}

// No wait on the button: the title's delay, a wait on getch, the solver thinking.
TEST_F(Buttons, WhileNothingReadsTheMouseAClickLeavesNothingBehind) {
    const struct {
        const char* name;
        void (*stop_reading)(Buttons&);
    } cases[] = {
        {"no wait open", [](Buttons&) {}},
        {"a wait on the button ended",
         [](Buttons& t) {
             t.start_reading();
             buttons::query();
             buttons::follow(false);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pc::power_on();
        buttons::reset();
        c.stop_reading(*this);
        buttons::set(1);
        EXPECT_EQ(pc::mouse_state.buttons, 1) << "a press lands at once";
        buttons::set(0);
        buttons::key('a', 0);
        EXPECT_EQ(pc::mouse_state.buttons, 0) << "and so does its release: the click is lost";
        EXPECT_EQ(pc::keyboard.count, 1) << "a key lands at once";
        EXPECT_FALSE(buttons::pending());
        buttons::set(1);  // held when a wait on the button begins
        start_reading();
        EXPECT_EQ(buttons::query(), 1);
    }
}

// A click handed in while reading, and the program stops reading before any
// query saw it (a key took it on to a prompt that reads only keys).
TEST_F(Buttons, WhatWaitsIsTakenInAtOnceWhenReadingStops) {
    start_reading();
    buttons::set(1);
    buttons::set(0);
    buttons::key('y', 0);
    EXPECT_EQ(pc::keyboard.count, 0);
    buttons::follow(false);
    buttons::poll();
    EXPECT_EQ(pc::mouse_state.buttons, 0);
    EXPECT_EQ(pc::keyboard.count, 1);
    EXPECT_FALSE(buttons::pending());
}

// (A second click let go behind the key before any query saw it would be
// lost: AQuickClickBehindAnUnreadKeyIsLost.)
TEST_F(Buttons, AKeyAfterAClickWaitsForIt) {
    start_reading();
    buttons::set(1);
    buttons::set(0);
    buttons::keypad('9');
    buttons::set(1);
    std::vector<int> order;  // 1 and 0: the button as queried; 9: the key
    int last = 0;
    bool key_landed = false;
    for (int i = 0; i < 100 && (buttons::pending() || !key_landed); i++) {
        buttons::poll();
        if (pc::keyboard.count > 0 && !key_landed) {
            order.push_back(9);
            key_landed = true;
        }
        int b = buttons::query();
        if (b != last) order.push_back(last = b);
    }
    EXPECT_EQ(order, (std::vector<int>{1, 0, 9, 1}));
}

// A flood (a hundred clicks at once) leaves at most the few changes the
// queue holds; the button never sticks down, and a key behind it lands.
TEST_F(Buttons, AFloodLosesWholeClicksAndEndsUp) {
    start_reading();
    for (int i = 0; i < 100; i++) {
        buttons::set(1);
        buttons::set(0);
    }
    buttons::key('q', 0);
    std::vector<int> seen = queried_changes();
    EXPECT_EQ(seen, (std::vector<int>{1, 0, 1, 0})) << "the first clicks, whole; the rest dropped";
    EXPECT_EQ(pc::mouse_state.buttons, 0);
    EXPECT_EQ(pc::keyboard.count, 1);
    EXPECT_FALSE(buttons::pending());
}

TEST_F(Buttons, AReleaseIntoAFullQueueTakesBackItsPress) {
    start_reading();
    buttons::set(1);               // shown at once
    for (int i = 0; i < 2; i++) {  // two whole clicks wait: the queue is full
        buttons::set(0);
        buttons::set(1);
    }
    buttons::set(0);  // ends the last press, which is taken back with it
    std::vector<int> seen = queried_changes(1);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(pc::mouse_state.buttons, 0) << "never stuck down";
}

TEST_F(Buttons, AReleaseOfAShownPressIsNeverLost) {
    start_reading();
    buttons::set(pc::BUTTON_LEFT);
    for (int i = 0; i < buttons::MAX_PENDING / 2; i++) {
        buttons::set(pc::BUTTON_LEFT | pc::BUTTON_RIGHT);
        buttons::set(pc::BUTTON_LEFT);
    }
    buttons::set(0);  // into a full queue, its press long shown
    queried_changes();
    EXPECT_EQ(pc::mouse_state.buttons, 0);
}

// Moves wait behind an unseen press, so a quick click is read where it
// happened; they follow once it has been seen and held.
TEST_F(Buttons, APressIsReadWhereItHappened) {
    start_reading();
    buttons::move_to(300, 40);
    buttons::set(1);
    buttons::move_to(500, 400);
    buttons::set(0);
    buttons::move_to(600, 450);
    query_poll();
    EXPECT_EQ(pc::mouse_state.x, 300);
    EXPECT_EQ(pc::mouse_state.y, 40);
    queried_changes();
    EXPECT_EQ(pc::mouse_state.x, 600);
    EXPECT_EQ(pc::mouse_state.y, 450);
}

// The release wait of a quick click sees the release shown; a key made
// after the click lands only once a query has seen that release, so no wait
// can find the key while the click is not over.
TEST_F(Buttons, AKeyMadeAfterAQueuedClickIsReadAfterTheShownReleaseIsSeen) {
    start_reading();
    buttons::set(1);
    buttons::set(0);
    buttons::key('k', 0);
    bool release_shown = false, release_seen = false;
    for (int i = 0; i < 100 && pc::keyboard.count == 0; i++) {
        buttons::poll();
        if (pc::keyboard.count > 0) break;
        if (pc::mouse_state.buttons == 0 && !release_shown) release_shown = true;
        int b = buttons::query();
        if (release_shown && b == 0) release_seen = true;
        EXPECT_FALSE(pc::keyboard.count > 0 && !release_seen);
    }
    EXPECT_TRUE(release_seen);
    EXPECT_EQ(pc::keyboard.count, 1) << "the key lands at the poll after";
    EXPECT_FALSE(buttons::pending());
}

// The wait reads the keyboard first: a digit typed and then a click let go
// before any query saw the press is the digit alone, as on a PC, where the
// button would be up again when the wait looked. A press still down when
// the wait looks wins, and a click with no key before it, or with the key
// after it, is held for the wait as ever.
TEST_F(Buttons, AQuickClickBehindAnUnreadKeyIsLost) {
    const struct {
        const char* name;
        void (*hand_in)();
        int first_query;  // what the wait's first query of the button reports
        int keys;         // keys in the buffer then
    } cases[] = {
        {"digit, then a click let go",
         [] {
             buttons::key('6', 0);
             buttons::set(1);
             buttons::set(0);
         },
         0, 1},
        {"digit, then a click let go with the pointer moving on",
         [] {
             buttons::key('6', 0);
             buttons::set(1);
             buttons::move_to(200, 200);
             buttons::set(0);
         },
         0, 1},
        {"digit, then a click let go behind a click still unseen",
         [] {
             buttons::set(pc::BUTTON_RIGHT);
             buttons::key('6', 0);
             buttons::set(0);
             buttons::set(1);
             buttons::set(0);
         },
         pc::BUTTON_RIGHT, 0},
        {"digit, then a press still down",
         [] {
             buttons::key('6', 0);
             buttons::set(1);
         },
         1, 1},
        {"a click let go, then a digit",
         [] {
             buttons::set(1);
             buttons::set(0);
             buttons::key('6', 0);
         },
         1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pc::power_on();
        buttons::reset();
        start_reading();
        c.hand_in();
        buttons::poll();
        EXPECT_EQ(pc::keyboard.count, c.keys);
        EXPECT_EQ(buttons::query(), c.first_query);
        std::vector<int> later = queried_changes(c.first_query);
        if (c.first_query == pc::BUTTON_RIGHT)
            EXPECT_EQ(later, (std::vector<int>{0})) << "the left click is gone";
        EXPECT_EQ(pc::keyboard.count, 1) << "the digit is read in the end";
    }
}

TEST_F(Buttons, APressThatAnsweredOnceReadsAsUpUntilPressedAgain) {
    buttons::set(1);
    EXPECT_EQ(buttons::query(), 1);
    pc::mark_cleared();  // drawing, a new screen: nothing to the press
    EXPECT_EQ(buttons::query(), 1) << "the wait's own queries still see it";
    buttons::spend_held_press();  // a command button's wait ends
    buttons::key_seen();          // a key found then does not bring it back
    EXPECT_EQ(buttons::query(), 0) << "spent";
    EXPECT_EQ(pc::mouse_state.buttons, 1) << "the button itself is still down";
    start_reading();
    buttons::set(0);
    buttons::set(1);
    queried_changes();
    EXPECT_EQ(buttons::query(), 1) << "a new press is a new click";
}

// A press that answered nothing: a key ended the wait while it was held
// (the dialog held outside its cells, then y), or it was never the left
// button alone.
TEST_F(Buttons, APressThatAnsweredNothingStillCountsAtTheNextWait) {
    buttons::set(1);
    EXPECT_EQ(buttons::query(), 1);
    buttons::key_seen();
    buttons::spend_held_press();
    EXPECT_EQ(buttons::query(), 1) << "a key answered the wait, not the press";
    buttons::spend_held_press();
    EXPECT_EQ(buttons::query(), 0) << "once it answers, it is spent like any other";

    pc::power_on();
    buttons::reset();
    buttons::set(pc::BUTTON_LEFT | pc::BUTTON_RIGHT);
    EXPECT_EQ(buttons::query(), 3);
    buttons::spend_held_press();
    start_reading();
    buttons::set(pc::BUTTON_LEFT);  // the right button let go
    queried_changes();
    EXPECT_EQ(buttons::query(), 1);
}

}  // namespace
