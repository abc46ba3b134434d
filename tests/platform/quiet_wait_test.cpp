// Quiet waits: a wait that only paces itself with short delays and draws
// nothing sleeps until the next event, without losing or delaying input.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/pc.h"
#include "platform/script/script_host.h"
#include "services/conio.h"

namespace {

// A prompt's blink loop with no peg marked delays 25 ms a phase and draws
// nothing: after half a second of that its delays last until the key comes.
// The same loop drawing at every phase keeps all of its phases. Either way
// the key is read when it is typed.
TEST(QuietWaits, ShortDelaysThatDrawNothingLastUntilTheNextEvent) {
    for (bool draws : {false, true}) {
        SCOPED_TRACE(draws ? "drawing" : "drawing nothing");
        script::ScriptHost host;
        host.wait(3000).key('k');
        int phases = 0;
        uint32_t read_at = 0;
        script::run(host, [&] {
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
// nothing drawn, its first delay lasts until the key comes and the second
// then ends at once, so the key is read at the next poll, when it came. A
// cycle that draws keeps both phases at 25 ms, key or no key.
TEST(QuietWaits, AKeyEndingAStretchedDelayIsReadAtTheNextPoll) {
    for (bool draws : {false, true}) {
        SCOPED_TRACE(draws ? "drawing" : "drawing nothing");
        script::ScriptHost host;
        host.wait(3010).key('k');
        uint32_t read_at = 0;
        std::vector<uint32_t> phases;
        script::run(host, [&] {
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
            EXPECT_LE(read_at, 3012u);     // a poll or two of virtual time, not a phase
            EXPECT_EQ(phases.back(), 0u);  // the phase after the wake-up
        }
    }
}

// A long delay is the program's own deadline (the title's four seconds):
// never stretched, however quiet the program has been.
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

}  // namespace
