// Quiet waits: a wait that only paces itself with delays and draws nothing
// sleeps until the next event, without losing or delaying input; and the
// picture a wait begins on is shown at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/pc.h"
#include "platform/script/script_host.h"
#include "services/conio.h"
#include "services/wait_reads.h"

namespace {

// A prompt's blink loop with no peg marked delays 25 ms a phase and draws
// nothing: its delays last until the key comes. The same loop drawing at
// every phase keeps all of its phases. Either way the key is read when it is
// typed.
TEST(QuietWaits, DelaysInAWaitThatDrawsNothingLastUntilTheNextEvent) {
    for (bool draws : {false, true}) {
        SCOPED_TRACE(draws ? "drawing" : "drawing nothing");
        script::ScriptHost host;
        host.wait(3000).key('k');
        int phases = 0;
        uint32_t read_at = 0;
        script::run(host, [&] {
            const wait_reads wait(reads::keys);
            while (!kbhit()) {
                if (draws) {
                    pc::video.pixels[0][0] ^= 1;
                    pc::mark_changed();
                }
                delay(25);
                phases++;
            }
            read_at = host.clock();
        });
        EXPECT_GE(read_at, 3000u);
        EXPECT_LT(read_at, 3060u);  // within a phase or two
        if (draws)
            EXPECT_GE(phases, 115);
        else
            EXPECT_LE(phases, 25);
    }
}

// A blink cycle polls once and then delays twice (each phase 25 ms). With
// nothing drawn, its delays last until the key comes (on the script backend,
// which hands keys only to polls, until its pause is over), so the key is
// read at the next poll or so, when it came. A
// cycle that draws keeps both phases at 25 ms, key or no key.
TEST(QuietWaits, AKeyEndingAStretchedDelayIsReadAtTheNextPoll) {
    for (bool draws : {false, true}) {
        SCOPED_TRACE(draws ? "drawing" : "drawing nothing");
        script::ScriptHost host;
        host.wait(3010).key('k');
        uint32_t read_at = 0;
        std::vector<uint32_t> phases;
        script::run(host, [&] {
            const wait_reads wait(reads::keys);
            while (!kbhit())
                for (int phase = 0; phase < 2; phase++) {
                    if (draws) {
                        pc::video.pixels[0][0] = static_cast<uint8_t>(phase);
                        pc::mark_changed();
                    }
                    uint32_t before = host.clock();
                    delay(25);
                    phases.push_back(host.clock() - before);
                }
            read_at = host.clock();
        });
        EXPECT_GE(read_at, 3010u);
        if (draws) {
            EXPECT_EQ(std::count(phases.begin(), phases.end(), 25u), static_cast<long>(phases.size()));
        } else {
            EXPECT_LE(read_at, 3013u);     // a few polls of virtual time, not a phase
            EXPECT_LE(phases.back(), 1u);  // the phase after the wake-up
        }
    }
}

// A delay outside any wait is the program's own deadline (the title's four
// seconds): never stretched, however quiet the program has been.
TEST(QuietWaits, ALongDelayKeepsItsTime) {
    script::ScriptHost host;
    host.wait(10000).key('k');
    uint32_t after = 0;
    script::run(host, [&] {
        for (int i = 0; i < 40; i++) delay(25);  // a quiet second
        uint32_t before = host.clock();
        delay(400);
        after = host.clock() - before;
        getch();
    });
    EXPECT_EQ(after, 400u);
}

// A backend that paces frames to a refresh of its own, on the script's
// clock, as the window does to the display's: a frame drawn too soon after
// the last is shown once the slot comes, unless the program waits on it.
class PacedHost : public script::ScriptHost {
   public:
    static constexpr uint32_t SLOT_MS = 16;
    std::vector<uint32_t> shown_at;
    void present() override {
        if (!shown_at.empty() && clock() - shown_at.back() < SLOT_MS) return;
        present_now();
    }
    void present_now() override {
        if (!pc::video.changed) return;
        shown_at.push_back(clock());
        ScriptHost::present();
    }
};

// The program draws, polls (the frame goes out), draws again at once and
// begins a wait: that last frame is shown as the wait begins, on the same
// tick of the clock, not a refresh slot later.
TEST(QuietWaits, AWaitingProgramsLastFrameIsShownBeforeItsRefreshSlot) {
    PacedHost host;
    host.wait(100).key('k');
    uint32_t waited_at = 0;
    script::run(host, [&] {
        pc::video.pixels[0][0] = 1;
        pc::mark_changed();
        kbhit();
        pc::video.pixels[0][0] = 2;
        pc::mark_changed();
        waited_at = host.clock();
        const wait_reads wait(reads::keys);
        while (!kbhit()) {
        }
    });
    ASSERT_EQ(host.shown_at.size(), 2u);
    EXPECT_LT(host.shown_at[1] - host.shown_at[0], PacedHost::SLOT_MS) << "the slot was not waited for";
    EXPECT_EQ(host.shown_at[1], waited_at);
}

}  // namespace
