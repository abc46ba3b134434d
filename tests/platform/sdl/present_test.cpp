// The presenter without a display: every window pixel it draws, against the
// independent model of what the window should show, in windows of SDL's
// "dummy" driver (their surfaces are plain memory to read back).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/pc.h"
#include "platform/sdl/sdl_present.h"
#include "window_picture.h"

namespace {

// The window's surface as a screenshot of a window at (0, 0).
std::string surface_mismatch(SDL_Window* window) {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    if (!s) return std::string("no surface: ") + SDL_GetError();
    xdisplay::Screenshot shot;
    shot.w = s->w;
    shot.h = s->h;
    shot.rgb.resize(static_cast<size_t>(s->w) * s->h * 3);
    const int bytes = s->format->BytesPerPixel;
    for (int y = 0; y < s->h; y++)
        for (int x = 0; x < s->w; x++) {
            uint32_t pixel = 0;
            std::memcpy(&pixel, static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * bytes, bytes);
            uint8_t* rgb = &shot.rgb[(static_cast<size_t>(y) * s->w + x) * 3];
            SDL_GetRGB(pixel, s->format, &rgb[0], &rgb[1], &rgb[2]);
        }
    return sdltest::picture_mismatch(shot, xdisplay::Geometry{0, 0, s->w, s->h});
}

class Present : public ::testing::Test {
   protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        pc::power_on();
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

// The sizes the window tests use, and full screen on the common desktops:
// a new screen drawn whole, then changes whose edges are slanted and cross
// rows mixed at the window's scale, each frame checked pixel by pixel.
TEST_F(Present, EveryWindowPixelShowsWhatItCovers) {
    const struct {
        int w, h;
    } sizes[] = {{1280, 960}, {1279, 959}, {1000, 700}, {700, 900},
                 {600, 450},  {400, 200},  {1366, 768}, {1920, 1080}};
    for (const auto& size : sizes) {
        SCOPED_TRACE("window " + std::to_string(size.w) + "x" + std::to_string(size.h));
        SDL_Window* window = SDL_CreateWindow("present test", 0, 0, size.w, size.h, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        sdl::Presenter presenter;
        sdltest::draw_board_pattern();
        ASSERT_GT(presenter.frame(window), 0);
        EXPECT_EQ(surface_mismatch(window), "");
        // A peg moved: a change of a few rows whose outline is slanted.
        for (int y = 100; y < 160; y++)
            for (int x = 200 + (y - 100) / 3; x < 260 - (y - 100) / 2; x++)
                pc::video.pixels[y][x] = static_cast<uint8_t>(4 + (x + y) / 7 % 3);
        pc::mark_changed();
        ASSERT_GT(presenter.frame(window), 0);
        EXPECT_EQ(surface_mismatch(window), "");
        // A single row changed: the window rows mixing it with its
        // neighbours mix only where they differ.
        for (int x = 50; x < 590; x++) pc::video.pixels[333][x] = static_cast<uint8_t>(x / 40 % 16);
        pc::mark_changed();
        ASSERT_GT(presenter.frame(window), 0);
        EXPECT_EQ(surface_mismatch(window), "");
        SDL_DestroyWindow(window);
    }
}

}  // namespace
