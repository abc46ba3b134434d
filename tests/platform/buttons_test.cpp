// What reaches the driver state and the keyboard buffer, and when: a click
// made while the program reads the mouse is seen by it and keys wait behind
// it, one made while nothing reads the mouse leaves nothing behind, a
// backlog loses whole clicks, and a press that answered reads as up on the
// next screen.
#include "platform/buttons.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/pc.h"

namespace {

class Buttons : public ::testing::Test {
   public:
    void SetUp() override {
        pc::power_on();
        buttons::clock(now_us);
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

    void start_reading() { buttons::query(); }
    void let_time_pass(uint64_t us) { buttons::clock(now_us += us); }

    uint64_t now_us = 1000000;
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

// Not reading: the title's delay, a wait on getch, the solver thinking.
TEST_F(Buttons, WhileNothingReadsTheMouseAClickLeavesNothingBehind) {
    const struct {
        const char* name;
        void (*stop_reading)(Buttons&);
    } cases[] = {
        {"never queried", [](Buttons&) {}},
        {"a wait on keys",
         [](Buttons& t) {
             t.start_reading();
             buttons::keys_only();
         }},
        {"a poll cycle without a query",
         [](Buttons& t) {
             t.start_reading();
             t.let_time_pass(buttons::READ_US + 1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pc::power_on();
        c.stop_reading(*this);
        buttons::set(1);
        EXPECT_EQ(pc::mouse_state.buttons, 1) << "a press lands at once";
        buttons::set(0);
        buttons::key('a', 0);
        EXPECT_EQ(pc::mouse_state.buttons, 0) << "and so does its release: the click is lost";
        EXPECT_EQ(pc::keyboard.count, 1) << "a key lands at once";
        EXPECT_FALSE(buttons::pending());
        buttons::set(1);  // held when a mouse-reading wait begins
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
    let_time_pass(buttons::READ_US + 1);
    buttons::poll();
    EXPECT_EQ(pc::mouse_state.buttons, 0);
    EXPECT_EQ(pc::keyboard.count, 1);
    EXPECT_FALSE(buttons::pending());
}

TEST_F(Buttons, AKeyAfterAClickWaitsForIt) {
    start_reading();
    buttons::set(1);
    buttons::set(0);
    buttons::keypad('9');
    buttons::set(1);
    buttons::set(0);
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
    EXPECT_EQ(order, (std::vector<int>{1, 0, 9, 1, 0}));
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

TEST_F(Buttons, APressThatAnsweredReadsAsUpOnTheNextScreenUntilPressedAgain) {
    buttons::set(1);
    EXPECT_EQ(buttons::query(), 1);
    pc::mark_changed();  // drawing on the same screen: a drag, a prompt
    EXPECT_EQ(buttons::query(), 1) << "the same screen still sees the press";
    pc::mark_cleared();   // the answer begins a new screen
    buttons::key_seen();  // a key found there does not bring it back
    EXPECT_EQ(buttons::query(), 0) << "spent";
    EXPECT_EQ(pc::mouse_state.buttons, 1) << "the button itself is still down";
    buttons::set(0);
    buttons::set(1);
    queried_changes();
    EXPECT_EQ(buttons::query(), 1) << "a new press is a new click";
}

// A press that answered nothing: a key ended the wait while it was held
// (the dialog held outside its cells, then y), or it was never the left
// button alone.
TEST_F(Buttons, APressThatAnsweredNothingStillCountsOnTheNextScreen) {
    buttons::set(1);
    EXPECT_EQ(buttons::query(), 1);
    buttons::key_seen();
    pc::mark_cleared();
    EXPECT_EQ(buttons::query(), 1) << "a key answered the wait, not the press";
    pc::mark_cleared();
    EXPECT_EQ(buttons::query(), 0) << "once it answers, it is spent like any other";

    pc::power_on();
    buttons::set(pc::BUTTON_LEFT | pc::BUTTON_RIGHT);
    EXPECT_EQ(buttons::query(), 3);
    pc::mark_cleared();
    buttons::set(pc::BUTTON_LEFT);  // the right button let go
    queried_changes();
    EXPECT_EQ(buttons::query(), 1);
}

}  // namespace
