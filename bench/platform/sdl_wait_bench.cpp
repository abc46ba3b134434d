// The real window at the game's waits: a program to measure, driven by sdl_wait_bench.sh.
//
//   sdl_wait_bench idle       opens the window, draws, and sits in a game-style
//                             wait (kbhit, then the button) until a key comes;
//                             the script reads its CPU time from /proc meanwhile.
//   sdl_wait_bench blink      first times new screens of the game's own (the
//                             title, then the board with its pegs; the
//                             window leaving full screen and back), then the
//                             same wait blinking a peg-sized block the way
//                             the game blinks a marked peg (a change, a
//                             25 ms delay, a poll); on the key it prints
//                             the frames shown and what the last one pushed.
//   sdl_wait_bench blink-fullscreen   the same in a window started in full screen.
//   sdl_wait_bench latency N  sends itself N keys with xdotool and, for each,
//                             times the key landing in the keyboard buffer and
//                             the next frame shown after the program drew its
//                             answer; prints the figures.
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench/platform/game_screens.h"
#include "platform/pc.h"
#include "platform/poll.h"
#include "platform/sdl/sdl_host.h"
#include "services/conio.h"
#include "services/mouse.h"
#include "services/wait_reads.h"
#include "tests/platform/sdl/window_program.h"

extern char** environ;

namespace {

sdl::SdlHost window_host;
int latency_keys = 0;

using window_program::fill;

bool open_window() {
    window_program::open_or_exit("sdl_wait_bench", 1);
    fill(0, 0, 640, 480, 1);
    fill(120, 40, 520, 440, 6);
    return true;
}

// The polling loop every wait of the game runs.
int game_wait() {
    mouse m;
    const wait_reads wait(reads::keys_and_button);
    for (;;) {
        int k = kbhit() & 0xFF;
        if (k) return getch();
        if (m.button() == 1) return 0;
    }
}

void idle() {
    if (!open_window()) std::exit(1);
    std::printf("waiting\n");
    std::fflush(stdout);
    game_wait();
}

// A poll loop for ms milliseconds, as a prompt between a player's keys. An
// idle poll would sleep until the next event; here it wakes in time.
void poll_for(int ms) {
    uint64_t end = sdl::SdlHost::micros() + static_cast<uint64_t>(ms) * 1000;
    mouse m;
    int was = poll::set_longest_sleep(1);
    const wait_reads wait(reads::keys_and_button);
    while (sdl::SdlHost::micros() < end) {
        kbhit();
        m.button();
    }
    poll::set_longest_sleep(was);
}

// Polls until a frame has been shown after `frames`.
void wait_for_frame(int frames) {
    mouse m;
    const wait_reads wait(reads::keys_and_button);
    while (window_host.stats().presents == frames) {
        kbhit();
        m.button();
    }
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Draws, then polls until the frame that shows it; returns what the frame took.
double frame_after(void (*draw)(int), int arg) {
    int frames = window_host.stats().presents;
    draw(arg);
    wait_for_frame(frames);
    return window_host.stats().frame_cost_us / 1000.0;
}

// New screens of the game itself, each a frame of the whole picture.
void new_screens() {
    std::vector<double> boards, toggles;
    for (int i = 0; i < 15; i++) {
        frame_after([](int) { draw_title(); }, 0);
        poll_for(20);
        boards.push_back(frame_after(bench::board_screen, i));
        poll_for(20);
    }
    long pixels = window_host.stats().pixels_pushed;
    for (int i = 0; i < 4; i++) {
        toggles.push_back(frame_after([](int) { window_host.set_fullscreen(!window_host.fullscreen()); }, 0));
        poll_for(300);  // the window manager's resize comes as its own frame
    }
    std::printf("new screen: title to board, %ld window pixels: median %.2f ms, best %.2f ms (%zu)\n", pixels,
                median(boards), *std::min_element(boards.begin(), boards.end()), boards.size());
    std::printf("new screen: full screen toggled: median %.2f ms (%zu)\n", median(toggles), toggles.size());
}

void blink_block() {
    if (!open_window()) std::exit(1);
    bench::graphics_screen();
    poll_for(300);
    new_screens();
    fill(0, 0, 640, 480, 1);
    fill(120, 40, 520, 440, 6);
    poll_for(100);
    delay(1);  // a blink begins after the program's own pace, not in the middle of a poll loop
    std::printf("waiting\n");
    std::fflush(stdout);
    mouse m;
    int start = window_host.stats().presents;
    const wait_reads wait(reads::keys_and_button);
    for (int phase = 0;; phase++) {
        if (kbhit() || m.button() == 1) break;
        fill(310, 220, 330, 260, phase % 2 ? 14 : 4);
        delay(25);
    }
    const sdl::SdlHost::Stats& st = window_host.stats();
    std::printf("blinking: %d frames shown; the last pushed %ld window pixels in %.3f ms\n",
                st.presents - start, st.pixels_pushed, st.frame_cost_us / 1000.0);
}

pid_t spawn(const std::vector<const char*>& argv) {
    pid_t pid = 0;
    std::vector<char*> args;
    for (const char* a : argv) args.push_back(const_cast<char*>(a));
    args.push_back(nullptr);
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
    return pid;
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(p * (v.size() - 1))];
}

void report(const char* what, const std::vector<double>& ms) {
    std::printf("  %-34s median %6.2f ms   p90 %6.2f ms   max %6.2f ms\n", what, percentile(ms, 0.5),
                percentile(ms, 0.9), percentile(ms, 1.0));
}

void latency() {
    if (!open_window()) std::exit(1);
    poll_for(200);
    pid_t f = spawn(
        {"xdotool", "search", "--sync", "--onlyvisible", "--name", "^Zarnel Game$", "windowfocus", "--sync"});
    int status = 0;
    while (f > 0 && waitpid(f, &status, WNOHANG) == 0) poll_for(5);
    poll_for(200);

    std::mt19937 rng(7);
    std::vector<double> landed_to_frame, sent_to_frame, frame_cost;
    for (int i = 0; i < latency_keys; i++) {
        uint64_t sent = sdl::SdlHost::micros();
        pid_t child = spawn({"xdotool", "key", "x"});
        if (child < 0) {
            std::fprintf(stderr, "sdl_wait_bench: cannot run xdotool\n");
            std::exit(1);
        }
        int got = game_wait();  // the key arrives while the program waits, as in the game
        uint64_t landed = window_host.stats().key_landed_us;
        int frames = window_host.stats().presents;
        fill(200, 200, 440, 280, static_cast<uint8_t>(2 + i % 12));  // the program's answer to the key
        mouse m;
        const wait_reads wait(reads::keys_and_button);
        while (window_host.stats().presents == frames) {  // the next wait shows it
            kbhit();
            m.button();
        }
        uint64_t shown = window_host.stats().presented_us;
        waitpid(child, &status, 0);
        if (got != 'x') continue;
        landed_to_frame.push_back((shown - landed) / 1000.0);
        sent_to_frame.push_back((shown - sent) / 1000.0);
        frame_cost.push_back(window_host.stats().frame_cost_us / 1000.0);
        poll_for(20 + static_cast<int>(rng() % 60));  // a person's pause between keys
    }
    if (landed_to_frame.empty()) {
        std::fprintf(stderr, "sdl_wait_bench: no key arrived\n");
        std::exit(1);
    }
    std::printf("key to frame over %zu keys (display refresh %.0f Hz = %.2f ms):\n", landed_to_frame.size(),
                window_host.refresh_hz(), 1000.0 / window_host.refresh_hz());
    report("key in buffer -> frame shown", landed_to_frame);
    report("xdotool started -> frame shown", sent_to_frame);
    report("of which the frame itself", frame_cost);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "idle") == 0) return sdl::run_program(window_host, idle, nullptr);
    if (argc >= 2 && std::strcmp(argv[1], "blink") == 0)
        return sdl::run_program(window_host, blink_block, nullptr);
    if (argc >= 2 && std::strcmp(argv[1], "blink-fullscreen") == 0) {
        sdl::WindowSettings settings;
        settings.fullscreen = true;
        window_host.configure(settings);
        return sdl::run_program(window_host, blink_block, nullptr);
    }
    if (argc >= 3 && std::strcmp(argv[1], "latency") == 0) {
        latency_keys = std::max(1, std::atoi(argv[2]));
        return sdl::run_program(window_host, latency, nullptr);
    }
    std::fprintf(stderr, "usage: sdl_wait_bench idle | blink | blink-fullscreen | latency <keys>\n");
    return 2;
}
