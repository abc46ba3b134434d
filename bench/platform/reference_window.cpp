// A plain SDL2 window-surface program, the yardstick the game's window is measured against.
//
//   reference_window W H | --fullscreen | --blink W H
//
// Opens a window titled "Reference window", fills its whole surface with a
// colour and pushes it; then, for every key, fills and pushes the whole
// window again in the next colour. Escape or closing the window ends it,
// printing what a whole-window fill and push took (median and best), the
// least any program drawing into the window surface pays for a new screen.
// With --blink it instead fills and pushes the rectangle of a blinking peg
// (sdl_wait_bench's block, scaled as the game's window scales it) every
// 25 ms, sleeping in SDL between: the least a blink costs.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

double fill_and_push(SDL_Window* window, int colour) {
    uint64_t start = SDL_GetPerformanceCounter();
    SDL_Surface* s = SDL_GetWindowSurface(window);
    if (!s) return -1;
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, colour * 37 & 255, colour * 91 & 255, 200));
    SDL_UpdateWindowSurface(window);
    return (SDL_GetPerformanceCounter() - start) * 1000.0 / SDL_GetPerformanceFrequency();
}

}  // namespace

// The block sdl_wait_bench blinks, (310, 220) to (330, 260) of 640 x 480,
// in a w x h window, every 25 ms until Escape or a close.
void blink(SDL_Window* window, int w, int h) {
    const int scale = std::max(1, std::min(w / 640, h / 480));
    const int left = (w - 640 * scale) / 2, top = (h - 480 * scale) / 2;
    SDL_Rect r{left + 310 * scale, top + 220 * scale, 20 * scale, 40 * scale};
    for (int phase = 0;; phase++) {
        uint32_t due = SDL_GetTicks() + 25;
        SDL_Surface* s = SDL_GetWindowSurface(window);
        if (s) {
            SDL_FillRect(s, &r,
                         phase % 2 ? SDL_MapRGB(s->format, 255, 255, 85) : SDL_MapRGB(s->format, 170, 0, 0));
            SDL_UpdateWindowSurfaceRects(window, &r, 1);
        }
        SDL_Event e;
        for (int left_ms; (left_ms = static_cast<int>(due - SDL_GetTicks())) > 0 && left_ms <= 25;) {
            if (!SDL_WaitEventTimeout(&e, left_ms)) continue;
            if (e.type == SDL_QUIT || (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE)) return;
        }
    }
}

int main(int argc, char** argv) {
    bool fullscreen = argc == 2 && std::strcmp(argv[1], "--fullscreen") == 0;
    bool blinking = argc == 4 && std::strcmp(argv[1], "--blink") == 0;
    if (blinking) {
        argv++;
        argc--;
    }
    if (!fullscreen && argc != 3) {
        std::fprintf(stderr, "usage: reference_window W H | --fullscreen | --blink W H\n");
        return 2;
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // as the game does under X
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "reference_window: %s\n", SDL_GetError());
        return 1;
    }
    int w = fullscreen ? 640 : std::atoi(argv[1]), h = fullscreen ? 480 : std::atoi(argv[2]);
    SDL_Window* window = SDL_CreateWindow("Reference window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          w, h, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!window) {
        std::fprintf(stderr, "reference_window: %s\n", SDL_GetError());
        return 1;
    }
    std::vector<double> costs;
    int colour = 1;
    fill_and_push(window, colour);
    if (blinking) {
        blink(window, w, h);
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 0;
    }
    SDL_Event e;
    while (SDL_WaitEvent(&e)) {
        if (e.type == SDL_QUIT) break;
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) break;
        if (e.type == SDL_KEYDOWN && !e.key.repeat) costs.push_back(fill_and_push(window, ++colour));
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED)
            fill_and_push(window, colour);
    }
    if (!costs.empty()) {
        std::sort(costs.begin(), costs.end());
        SDL_GetWindowSizeInPixels(window, &w, &h);
        std::printf("reference: whole-window fill + push at %d x %d: median %.2f ms, best %.2f ms (%zu)\n", w,
                    h, costs[costs.size() / 2], costs.front(), costs.size());
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
