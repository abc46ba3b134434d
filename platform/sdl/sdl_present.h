// Video memory into the window's own pixels, pushing only what changed.
//
// Internal to the SDL backend. The presenter scales video memory into the
// window surface (sdl_scale.h: whole-number enlargement when it fits, else
// filling the window with sharp edges, averaging below 1x; the aspect kept,
// black around it) and keeps a copy of the picture it last showed, so that a
// frame costs what changed on the screen rather than the size of the window.
// Mouse positions are mapped back through the same layout.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/shown_picture.h"
#include "sdl_scale.h"

struct SDL_Window;
struct SDL_Surface;

namespace sdl {

class Presenter {
   public:
    // The next frame draws the whole window again, black borders included
    // (after a resize, an expose, a full-screen toggle).
    void invalidate() { whole_ = true; }
    // A frame would show something: video memory changed, or the window needs it all.
    bool pending() const;
    // Whether the window has a surface to draw in (the next frame draws it whole).
    bool ready(SDL_Window* window) { return take_surface(window); }

    // Shows what differs from the last frame shown. Returns the window
    // pixels pushed to the display (0 when nothing differed), or -1 when the
    // window has no surface to draw in (the next frame then tries it whole).
    long frame(SDL_Window* window);

    // The layout of the last frame drawn.
    const Layout& layout() const { return layout_; }

    // A position in the window (SDL's window coordinates, which are points
    // rather than pixels on some high-DPI systems) as a screen pixel, clamped
    // to 0..639, 0..479.
    static void to_screen(SDL_Window* window, int wx, int wy, int& x, int& y);

   private:
    using Rect = pc::ShownPicture::Rect;
    static constexpr int MAX_RECTS = 8;
    static constexpr int GROUP = 16;  // screen columns a bit of changed_ stands for
    static constexpr int GROUPS = pc::SCREEN_W / GROUP;
    static constexpr uint64_t ALL_GROUPS = ~uint64_t{0} >> (64 - GROUPS);

    bool take_surface(SDL_Window* window);
    void draw(const Rect& r);
    long find_changed_groups(Rect& box);
    template <int BYTES>
    void scale_into(const Rect& r);
    template <int BYTES>
    bool build_span(int d, int x0, int x1, bool kept);
    template <int BYTES>
    void row_alone(const uint8_t* source, uint8_t* out, int x0, int x1) const;
    bool rows_differ(int sy, int n, int s0, int s1);
    int next_difference(int s, int s1, int& end) const;
    uint32_t mix(int wx, int wy) const;
    uint32_t mix_row(const uint8_t* row, int wx) const;
    uint32_t pack(int r, int g, int b) const;
    void build_pairs();

    // Two palette colours side by side, under a window pixel that covers both.
    struct Pair {
        uint32_t pixel;   // their mix, in the surface's format
        uint16_t sum[3];  // its red, green and blue before rounding, in 256ths
    };
    const Pair& pair(int at, uint8_t first, uint8_t second) const {
        return pairs_[static_cast<size_t>(at + (first & 15) * 16 + (second & 15))];
    }

    SDL_Surface* surface_ = nullptr;
    Layout layout_;
    AxisTable across_, down_;  // the scaling tables of the layout
    // Per screen column s (0..640): how many window columns cover only
    // screen columns before s, and how many start before s.
    std::vector<int> inside_before_, starting_before_;
    bool whole_ = true;
    pc::ShownPicture shown_;               // the picture last shown
    uint64_t changed_[pc::SCREEN_H] = {};  // per screen row: the groups of columns changed this frame
    uint8_t differs_[pc::SCREEN_W] = {};
    std::vector<uint8_t> line_;  // the window row being built, in the surface's format
    int line_source_ = -1;       // the screen row line_ shows alone, or -1
    uint64_t line_groups_ = 0;   // ... in the window columns touching these groups  // per screen column: the
                                 // rows being mixed differ there
    uint32_t colours_[16] = {};  // the palette in the surface's pixel format
    int rgb_[16][3] = {};        // the palette as red, green, blue
    std::vector<Pair> pairs_;    // 16 x 16 per weight of a first pixel that occurs
    // Per window column / row that covers two screen pixels: where the
    // pairs of its weights start in pairs_, else -1.
    std::vector<int> pair_across_, pair_down_;
};

}  // namespace sdl
