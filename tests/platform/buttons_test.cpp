// The button changes between the backends and the driver state: one at a
// time for the hold, a bounded backlog that loses whole clicks, and a press
// read as up once it has been answered and a new screen has begun.
#include "platform/buttons.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/pc.h"

namespace {

class Buttons : public ::testing::Test {
   protected:
    void SetUp() override { pc::power_on(); }

    // The driver states the polls show, one entry per change, until nothing
    // is left to take in.
    std::vector<int> shown_changes(int max_polls = 1000) {
        std::vector<int> seen;
        int last = pc::mouse_state.buttons;
        for (int i = 0; i < max_polls; i++) {
            buttons::poll();
            if (pc::mouse_state.buttons != last) seen.push_back(last = pc::mouse_state.buttons);
            if (!buttons::pending() && i > buttons::HOLD_POLLS) break;
        }
        return seen;
    }
};

TEST_F(Buttons, EachChangeIsShownForTheHoldBeforeTheNext) {
    buttons::move_to(100, 200);
    buttons::set(1);
    buttons::set(0);
    int polls_down = 0;
    buttons::poll();
    EXPECT_EQ(pc::mouse_state.buttons, 1) << "the press is taken in at the next poll";
    EXPECT_EQ(pc::mouse_state.x, 100);
    while (pc::mouse_state.buttons == 1 && polls_down < 100) {
        polls_down++;
        buttons::poll();
    }
    EXPECT_EQ(polls_down, buttons::HOLD_POLLS);
}

// A flood (a hundred clicks at once, then more after the first is shown)
// leaves at most the few changes the queue holds; the button never sticks down.
TEST_F(Buttons, AFloodLosesWholeClicksAndEndsUp) {
    for (int i = 0; i < 100; i++) {
        buttons::set(1);
        buttons::set(0);
    }
    std::vector<int> seen = shown_changes();
    EXPECT_EQ(seen, (std::vector<int>{1, 0, 1, 0})) << "the first clicks, whole; the rest dropped";
    EXPECT_EQ(pc::mouse_state.buttons, 0);
    EXPECT_FALSE(buttons::pending());
}

TEST_F(Buttons, AReleaseIntoAFullQueueTakesBackItsPress) {
    buttons::set(1);  // shown at the next poll
    buttons::poll();
    for (int i = 0; i < 2; i++) {  // two whole clicks wait: the queue is full
        buttons::set(0);
        buttons::set(1);
    }
    buttons::set(0);  // ends the last press, which is taken back with it
    std::vector<int> seen = shown_changes();
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(pc::mouse_state.buttons, 0) << "never stuck down";
}

TEST_F(Buttons, AReleaseOfAShownPressIsNeverLost) {
    buttons::set(pc::BUTTON_LEFT);
    buttons::poll();
    for (int i = 0; i < buttons::MAX_PENDING / 2; i++) {
        buttons::set(pc::BUTTON_LEFT | pc::BUTTON_RIGHT);
        buttons::set(pc::BUTTON_LEFT);
    }
    buttons::set(0);  // into a full queue, its press long shown
    shown_changes();
    EXPECT_EQ(pc::mouse_state.buttons, 0);
}

// Moves during a change's hold wait for it, so a quick click is read where
// it happened; they follow once the hold is over.
TEST_F(Buttons, APressIsReadWhereItHappened) {
    buttons::move_to(300, 40);
    buttons::set(1);
    buttons::move_to(500, 400);
    buttons::set(0);
    buttons::move_to(600, 450);
    buttons::poll();
    EXPECT_EQ(pc::mouse_state.x, 300);
    EXPECT_EQ(pc::mouse_state.y, 40);
    shown_changes();
    EXPECT_EQ(pc::mouse_state.x, 600);
    EXPECT_EQ(pc::mouse_state.y, 450);
}

TEST_F(Buttons, APressAnsweredBeforeANewScreenReadsAsUpUntilPressedAgain) {
    buttons::set(1);
    buttons::poll();
    EXPECT_EQ(buttons::query(), 1);
    pc::mark_changed();  // drawing on the same screen: a drag, a prompt
    EXPECT_EQ(buttons::query(), 1) << "the same screen still sees the press";
    pc::mark_cleared();  // the answer begins a new screen
    EXPECT_EQ(buttons::query(), 0) << "spent";
    EXPECT_EQ(pc::mouse_state.buttons, 1) << "the button itself is still down";
    buttons::set(0);
    buttons::set(1);
    shown_changes();
    EXPECT_EQ(buttons::query(), 1) << "a new press is a new click";
}

// Only a press the program has seen as a click (the left button alone) can
// be spent; one never queried stays a click for the next wait.
TEST_F(Buttons, APressNobodyAnsweredIsStillAClick) {
    buttons::set(pc::BUTTON_LEFT | pc::BUTTON_RIGHT);
    buttons::poll();
    EXPECT_EQ(buttons::query(), 3);
    pc::mark_cleared();
    buttons::set(pc::BUTTON_LEFT);  // the right button let go
    shown_changes();
    EXPECT_EQ(buttons::query(), 1);
}

}  // namespace
