// Video memory into the window's own pixels, pushing only what changed.
//
// Internal to the SDL backend. The presenter scales video memory with
// nearest-neighbour into the window surface (an integer scale whenever one
// fits, the aspect kept, black around it) and keeps a copy of the picture it
// last showed, so that a frame costs what changed on the screen rather than
// the size of the window. Mouse positions are mapped back through the same
// layout.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

struct SDL_Window;
struct SDL_Surface;

namespace sdl {

// Where the 640 x 480 picture lies in the window's pixels, and its scale
// (num / den window pixels to a screen pixel, the same both ways).
struct Layout {
    int pixels_w = 0, pixels_h = 0;  // the whole window, in pixels
    int x = 0, y = 0, w = 0, h = 0;  // the picture inside it
    int num = 1, den = 1;
    int screen_pixel(int window_pixel) const { return static_cast<int>(int64_t{window_pixel} * den / num); }
    // The first window pixel showing screen pixel v (or the edge, span).
    int first_window_pixel(int v, int span) const {
        return static_cast<int>(std::min<int64_t>((int64_t{v} * num + den - 1) / den, span));
    }
};

// The layout for a window of this many pixels: the largest integer scale
// when the window holds at least 640 x 480, otherwise the largest
// fractional one; centred either way.
Layout fit(int pixels_w, int pixels_h);

class Presenter {
   public:
    // The next frame draws the whole window again, black borders included
    // (after a resize, an expose, a full-screen toggle).
    void invalidate() { whole_ = true; }
    // A frame would show something: video memory changed, or the window needs it all.
    bool pending() const;

    // Shows what differs from the last frame shown. Returns the window
    // pixels pushed to the display (0 when nothing differed), or -1 when the
    // window has no surface to draw in (the next frame then tries it whole).
    long frame(SDL_Window* window);

    // A position in the window (SDL's window coordinates, which are points
    // rather than pixels on some high-DPI systems) as a screen pixel, clamped
    // to 0..639, 0..479.
    static void to_screen(SDL_Window* window, int wx, int wy, int& x, int& y);

   private:
    struct Rect {
        int x0, y0, x1, y1;  // screen pixels, end exclusive
    };
    static constexpr int MAX_RECTS = 8;

    bool take_surface(SDL_Window* window);
    int collect_changes(Rect out[]);
    void draw(const Rect& r);
    template <int BYTES>
    void scale_into(const Rect& r);

    SDL_Surface* surface_ = nullptr;
    Layout layout_;
    bool whole_ = true;
    std::vector<uint8_t> shown_;  // the picture last shown, 640 x 480 colour numbers
    std::vector<int> source_x_;   // per window column of the picture: its screen x
    std::vector<int> source_y_;   // per window row of the picture: its screen y
    uint32_t colours_[16] = {};   // the palette in the surface's pixel format
};

}  // namespace sdl
