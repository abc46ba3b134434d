// What a new screen costs the window's presenter alone (compare, scale, no
// display to push to): the title, then the board, at the full-screen sizes
// of common desktops, in a window of SDL's "dummy" driver.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "board/board.h"
#include "display/board_screen.h"
#include "display/graphics.h"
#include "display/layout.h"
#include "display/pegs.h"
#include "include/game_state.h"
#include "platform/pc.h"
#include "platform/sdl/sdl_present.h"

namespace {

void title() {
    setcolor(getmaxcolor());
    cleardevice();
    settextjustify(JUSTIFY_CENTER, JUSTIFY_CENTER);
    settextstyle(FONT_BOLD, TEXT_HORIZONTAL, TITLE_TEXT.size);
    setcolor(WHITE);
    outtextxy(midx + TITLE_TEXT.dx, midy + TITLE_TEXT.dy, TITLE_TEXT.text);
}

void board_screen() {
    preboard();
    prepare_color();
    activeclr();
    board[4][0] = CELL_EMPTY;
    Solve = 1;
    printboard();
    drawpegs();
}

// Video memory drawn by the graphics library, without a display behind it.
void draw_into_memory(void (*draw)()) {
    draw();
    pc::video.changed = true;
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
    maxx = getmaxx();
    maxy = getmaxy();
    midx = maxx / 2;
    midy = maxy / 2;
    setgraphmode(VGA_640x480);
    presenter.frame(window);
    for (auto _ : state) {
        state.PauseTiming();
        draw_into_memory(title);
        state.ResumeTiming();
        presenter.frame(window);
        state.PauseTiming();
        draw_into_memory(board_screen);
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
