// A program that opens the game's window and waits in it the way the game
// does, for tests that end it from outside (a signal, the X server going away).
//
//   wait_in_window poll | delay | getch | blink
//
// Prints "open" once the window is up, then waits for ever: polling kbhit and
// the button, in one long delay, in getch, or blinking a peg-sized block
// every 25 ms between polls. When the run ends from beneath it, it winds
// down as the game does and prints "ended"; it then ends by the signal that
// stopped it (status 128 + its number), or with status 0 after a close.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/host.h"
#include "platform/pc.h"
#include "platform/sdl/sdl_host.h"
#include "services/conio.h"
#include "services/mouse.h"
#include "services/wait_reads.h"
#include "window_program.h"

namespace {

const char* mode = "poll";

using window_program::fill;

void wait_for_ever() {
    window_program::open_or_exit("wait_in_window", 2);
    fill(0, 0, 640, 480, 1);
    mouse m;
    m.show();
    kbhit();  // the first frame is shown by now
    std::printf("open\n");
    std::fflush(stdout);
    // The poll and blink modes are the game's waits on keys and the button;
    // the long delay is the title's, in no wait (getch declares its own).
    const bool polls = std::strcmp(mode, "delay") != 0 && std::strcmp(mode, "getch") != 0;
    std::optional<wait_reads> wait;
    if (polls) wait.emplace(reads::keys_and_button);
    for (int phase = 0;; phase++) {
        if (std::strcmp(mode, "delay") == 0) {
            delay(3600000);
        } else if (std::strcmp(mode, "getch") == 0) {
            getch();
        } else if (std::strcmp(mode, "blink") == 0) {
            fill(310, 220, 330, 260, phase % 2 ? 15 : 4);
            delay(25);
            kbhit();
            m.button();
        } else {
            kbhit();
            m.button();
        }
    }
}

// What the game does when its run ends from beneath it: it still polls,
// delays and draws on the way out.
void wind_down() {
    mouse m;
    m.hide();
    kbhit();
    delay(10);
    fill(0, 0, 640, 480, 0);
    std::printf("ended\n");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2) mode = argv[1];
    return sdl::run_program(wait_for_ever, wind_down);
}
