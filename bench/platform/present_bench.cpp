// What a new screen costs the window's presenter: alone (compare, scale, no
// display to push to, in a window of SDL's "dummy" driver) and with the push
// to an X display, the whole frame: the title, then the board, at the
// full-screen sizes of common desktops.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

#include "bench/platform/game_screens.h"
#include "platform/pc.h"
#include "platform/sdl/sdl_present.h"

namespace {

// Video memory drawn by the graphics library, without a display behind it.
void draw_into_memory(void (*draw)()) {
    draw();
    pc::mark_changed();
}

// The title, then the board, two frames an iteration, in a window of the
// named video driver at the benchmark's size.
void new_screens(benchmark::State& state, const char* driver) {
    // The driver stays up from one size to the next: a display connection
    // per run would time the connecting, and can be refused under load.
    const char* current = SDL_GetCurrentVideoDriver();
    if (!current || std::strcmp(current, driver) != 0) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        setenv("SDL_VIDEODRIVER", driver, 1);
        // The window's own surface, pushed as the game's window pushes it:
        // under X through shared-memory images, not an OpenGL texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            state.SkipWithError(SDL_GetError());
            return;
        }
    }
    SDL_Window* window = SDL_CreateWindow("present_bench", 0, 0, static_cast<int>(state.range(0)),
                                          static_cast<int>(state.range(1)), 0);
    if (!window) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    sdl::Presenter presenter;
    pc::power_on();
    bench::graphics_screen();
    presenter.frame(window);
    for (auto _ : state) {
        state.PauseTiming();
        draw_into_memory(draw_title);
        state.ResumeTiming();
        presenter.frame(window);
        state.PauseTiming();
        draw_into_memory([] { bench::board_screen(0); });
        state.ResumeTiming();
        presenter.frame(window);
    }
    state.SetLabel("title, then board: two frames");
    SDL_DestroyWindow(window);
}

// The presenter alone: compare and scale into the surface of SDL's
// "dummy" driver, which pushes nowhere.
void BM_NewScreen(benchmark::State& state) { new_screens(state, "dummy"); }

// The whole frame as a player waits for it: the same, and the push to an X
// display (under X11 the image goes to the server through shared memory
// and the push waits until the server has taken it). Its real time is the
// figure; its CPU time leaves out the server's. Needs a display as large as
// the window: ZARNEL_XVFB_SCREEN=1920x1080x24 tests/platform/sdl/with_xvfb.sh present_bench
void BM_NewScreenPushed(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: run it under tests/platform/sdl/with_xvfb.sh");
        return;
    }
    new_screens(state, "x11");
}

BENCHMARK(BM_NewScreen)
    ->Args({1366, 768})
    ->Args({1920, 1080})
    ->Args({1280, 960})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewScreenPushed)
    ->Args({1366, 768})
    ->Args({1920, 1080})
    ->Args({1280, 960})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
