// What a new screen costs the window's presenter alone (compare, scale, no
// display to push to): the title, then the board, at the full-screen sizes
// of common desktops, in a window of SDL's "dummy" driver.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/platform/game_screens.h"
#include "platform/pc.h"
#include "platform/sdl/sdl_present.h"

namespace {

// Video memory drawn by the graphics library, without a display behind it.
void draw_into_memory(void (*draw)()) {
    draw();
    pc::mark_changed();
}

void BM_NewScreen(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_Window* window = SDL_CreateWindow("present_bench", 0, 0, static_cast<int>(state.range(0)),
                                          static_cast<int>(state.range(1)), 0);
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
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_NewScreen)
    ->Args({1366, 768})
    ->Args({1920, 1080})
    ->Args({1280, 960})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
