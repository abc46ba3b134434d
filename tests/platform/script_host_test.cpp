// The scripted host: delivery at polls, held presses, pauses and the end of a script.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/buttons.h"
#include "platform/pc.h"
#include "platform/script/script_host.h"
#include "services/conio.h"
#include "services/keyboard.h"
#include "services/mouse.h"
#include "services/wait_reads.h"

namespace {

// A press stays down for the hold the script gives it, and the quickest
// click still for the driver's own hold.
TEST(ScriptHost, APressStaysDownForItsHoldBeforeTheRelease) {
    // Each hold gets a host of its own, so no steps or clock carry over from the hold before.
    for (int hold : {0, 5, 20, 200}) {
        script::ScriptHost host;
        host.press(1, hold).release();
        int polls_down = 0;
        script::run(host, [&] {
            std::string why;
            host::open(why);
            mouse mouse;
            const wait_reads wait(reads::button);
            while (mouse.button() != 1) {
            }
            while (mouse.button() == 1) polls_down++;
        });
        // A hold shorter than HOLD_POLLS counts as HOLD_POLLS, so even 0 leaves the button down
        // long enough to be seen.
        int want = std::max(hold, buttons::HOLD_POLLS);
        // The read that ends the first loop already saw the press and is not counted, hence the
        // slack: a want of 200 passes from 198 to 201.
        EXPECT_GE(polls_down, want - 2) << "held " << hold;
        EXPECT_LE(polls_down, want + 1) << "held " << hold;
    }
}

TEST(ScriptHost, EndsTheRunWhenTheProgramWaitsPastTheScript) {
    script::ScriptHost host;
    host.key('a');
    // Declared outside the program, since the run ends inside the second getch() and the lambda
    // never returns normally.
    int got = 0;
    auto outcome = script::run(host, [&] {
        std::string why;
        host::open(why);
        got = getch();
        getch();  // nothing more will come
        ADD_FAILURE() << "getch returned without a key";
    });
    EXPECT_EQ(got, 'a');
    EXPECT_EQ(outcome, script::Outcome::ScriptUsedUp);
}

TEST(ScriptHost, AWaitHoldsBackLaterStepsForThatMuchVirtualTime) {
    script::ScriptHost host;
    host.wait(300).key('k');
    uint32_t at = 0;
    script::run(host, [&] {
        std::string why;
        host::open(why);
        while (!kbhit()) delay(25);
        at = host.clock();
    });
    // The loop moves on 25 at a time, so the key may be noticed a few passes after 300.
    EXPECT_GE(at, 300u);
    EXPECT_LT(at, 400u);
}

TEST(ScriptHost, CallsRunWhenReachedInOrder) {
    script::ScriptHost host;
    std::string log;
    host.call([&] { log += "1"; }).key('x').call([&] { log += "2"; });
    script::run(host, [&] {
        std::string why;
        host::open(why);
        log += static_cast<char>(getch());
        flush_kb();
    });
    // The program adds the x itself; a second call run too early would give "12x".
    EXPECT_EQ(log, "1x2");
}

TEST(ScriptHost, CanRefuseToOpenAsAMachineWithoutDisplay) {
    script::ScriptHost host;
    host.fail_open = true;
    // Starts true so that a run which never reached host::open() fails the test.
    bool opened = true;
    std::string why;
    script::run(host, [&] { opened = host::open(why); });
    EXPECT_FALSE(opened);
    EXPECT_EQ(why, "no display found");
}

}  // namespace
