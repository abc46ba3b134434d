// The presenter: the picture's layout in the window, what changed since the
// last frame, and nearest-neighbour scaling into the window surface.
//
// Video memory becomes window pixels here, in three steps:
//  1. Compare video memory with the copy of the picture last shown, row by
//     row (a memcmp of 640 bytes each, 300 KB in all: far cheaper than
//     drawing), and gather the changed rows into a few rectangles of screen
//     pixels.
//  2. Scale each rectangle into the window surface: every window pixel of
//     the picture takes the colour of the screen pixel it falls on (nearest
//     neighbour, through two tables built once per layout), in the surface's
//     own pixel format; window rows that fall on the same screen row are
//     copied from the one above.
//  3. Push only those window rectangles to the display.
// A blinking peg thus costs a few thousand window pixels a frame, where a
// renderer would draw (and under X with software GL, copy) the whole window.
// After a resize, an expose or a lost surface the whole window is drawn
// again, its border black.
#include "sdl_present.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/pc.h"

namespace sdl {

namespace {

constexpr int W = pc::SCREEN_W;
constexpr int H = pc::SCREEN_H;

// Changed rows this close together become one rectangle: fewer, slightly
// larger pushes cost less than many thin ones.
constexpr int JOIN_ROWS = 8;

// One pixel of the surface's format, BYTES wide, as SDL lays it out in memory.
template <int BYTES>
void put(uint8_t* dst, uint32_t pixel) {
    if constexpr (BYTES == 4) {
        std::memcpy(dst, &pixel, 4);
    } else if constexpr (BYTES == 2) {
        uint16_t p = static_cast<uint16_t>(pixel);
        std::memcpy(dst, &p, 2);
    } else if constexpr (BYTES == 1) {
        *dst = static_cast<uint8_t>(pixel);
    } else {  // the low three bytes of the value, in the machine's byte order
        const uint8_t* b = reinterpret_cast<const uint8_t*>(&pixel);
        std::memcpy(dst, SDL_BYTEORDER == SDL_LIL_ENDIAN ? b : b + 1, 3);
    }
}

void pixel_size(SDL_Window* window, int& w, int& h) {
#if SDL_VERSION_ATLEAST(2, 26, 0)
    SDL_GetWindowSizeInPixels(window, &w, &h);
#else
    SDL_GetWindowSize(window, &w, &h);  // before 2.26 the window surface is sized in these too
#endif
}

}  // namespace

Layout fit(int pixels_w, int pixels_h) {
    Layout l;
    l.pixels_w = pixels_w;
    l.pixels_h = pixels_h;
    if (pixels_w >= W && pixels_h >= H) {
        l.num = std::min(pixels_w / W, pixels_h / H);
    } else if (pixels_w * H <= pixels_h * W) {  // narrower than 4:3: the width decides
        l.num = pixels_w;
        l.den = W;
    } else {
        l.num = pixels_h;
        l.den = H;
    }
    l.num = std::max(l.num, 1);
    l.w = static_cast<int>(int64_t{W} * l.num / l.den);
    l.h = static_cast<int>(int64_t{H} * l.num / l.den);
    l.x = (pixels_w - l.w) / 2;
    l.y = (pixels_h - l.h) / 2;
    return l;
}

void Presenter::to_screen(SDL_Window* window, int wx, int wy, int& x, int& y) {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    pixel_size(window, pw, ph);
    // Window coordinates into window pixels (the same on X11; twice as many
    // pixels on a doubled high-DPI display), then back through the layout.
    int px = ww > 0 ? static_cast<int>(int64_t{wx} * pw / ww) : wx;
    int py = wh > 0 ? static_cast<int>(int64_t{wy} * ph / wh) : wy;
    Layout l = fit(pw, ph);
    x = std::clamp(l.screen_pixel(px - l.x), 0, W - 1);
    y = std::clamp(l.screen_pixel(py - l.y), 0, H - 1);
}

bool Presenter::pending() const { return whole_ || pc::video.changed; }

// The window surface is replaced when the window changes size (and may be
// on other occasions); a new one gets a new layout and a whole frame.
bool Presenter::take_surface(SDL_Window* window) {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    if (!s || s->w <= 0 || s->h <= 0 || s->format->BytesPerPixel < 1 || s->format->BytesPerPixel > 4) {
        surface_ = nullptr;
        return false;
    }
    if (s == surface_ && s->w == layout_.pixels_w && s->h == layout_.pixels_h) return true;
    surface_ = s;
    layout_ = fit(s->w, s->h);
    source_x_.resize(static_cast<size_t>(layout_.w));
    source_y_.resize(static_cast<size_t>(layout_.h));
    for (int d = 0; d < layout_.w; d++) source_x_[static_cast<size_t>(d)] = layout_.screen_pixel(d);
    for (int d = 0; d < layout_.h; d++) source_y_[static_cast<size_t>(d)] = layout_.screen_pixel(d);
    for (int c = 0; c < 16; c++) {
        uint32_t rgb = pc::palette[c];
        colours_[c] = SDL_MapRGB(s->format, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    }
    whole_ = true;
    return true;
}

long Presenter::frame(SDL_Window* window) {
    if (shown_.empty()) shown_.resize(static_cast<size_t>(W) * H);
    pc::video.changed = false;
    if (!take_surface(window)) {
        whole_ = true;
        return -1;
    }
    Rect rects[MAX_RECTS];
    int n = 0;
    bool whole = whole_;
    if (whole) {
        std::memcpy(shown_.data(), pc::video.pixels, shown_.size());
        SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));
        rects[n++] = {0, 0, W, H};
    } else {
        n = collect_changes(rects);
        if (n == 0) return 0;
    }
    if (SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) != 0) {
        whole_ = true;
        return -1;
    }
    SDL_Rect window_rects[MAX_RECTS];
    long pushed = 0;
    for (int i = 0; i < n; i++) {
        draw(rects[i]);
        const Layout& l = layout_;
        int x0 = l.first_window_pixel(rects[i].x0, l.w), x1 = l.first_window_pixel(rects[i].x1, l.w);
        int y0 = l.first_window_pixel(rects[i].y0, l.h), y1 = l.first_window_pixel(rects[i].y1, l.h);
        window_rects[i] = {l.x + x0, l.y + y0, x1 - x0, y1 - y0};
        pushed += long{x1 - x0} * (y1 - y0);
    }
    if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
    int failed =
        whole ? SDL_UpdateWindowSurface(window) : SDL_UpdateWindowSurfaceRects(window, window_rects, n);
    if (failed) {
        whole_ = true;
        return -1;
    }
    whole_ = false;
    return whole ? long{layout_.pixels_w} * layout_.pixels_h : pushed;
}

// Rows that differ from the picture last shown, as up to MAX_RECTS
// rectangles from top to bottom; the copy takes the new rows on the way.
int Presenter::collect_changes(Rect out[]) {
    int n = 0;
    for (int y = 0; y < H; y++) {
        uint8_t* old = &shown_[static_cast<size_t>(y) * W];
        const uint8_t* now = pc::video.pixels[y];
        if (std::memcmp(old, now, W) == 0) continue;
        int x0 = 0, x1 = W;
        while (old[x0] == now[x0]) x0++;
        while (old[x1 - 1] == now[x1 - 1]) x1--;
        std::memcpy(old, now, W);
        if (n > 0 && (y - out[n - 1].y1 < JOIN_ROWS || n == MAX_RECTS)) {
            Rect& r = out[n - 1];
            r.x0 = std::min(r.x0, x0);
            r.x1 = std::max(r.x1, x1);
            r.y1 = y + 1;
        } else {
            out[n++] = {x0, y, x1, y + 1};
        }
    }
    return n;
}

void Presenter::draw(const Rect& r) {
    switch (surface_->format->BytesPerPixel) {
        case 4:
            return scale_into<4>(r);
        case 3:
            return scale_into<3>(r);
        case 2:
            return scale_into<2>(r);
        default:
            return scale_into<1>(r);
    }
}

template <int BYTES>
void Presenter::scale_into(const Rect& r) {
    const Layout& l = layout_;
    int x0 = l.first_window_pixel(r.x0, l.w), x1 = l.first_window_pixel(r.x1, l.w);
    int y0 = l.first_window_pixel(r.y0, l.h), y1 = l.first_window_pixel(r.y1, l.h);
    size_t row_bytes = static_cast<size_t>(x1 - x0) * BYTES;
    uint8_t* pixels = static_cast<uint8_t*>(surface_->pixels);
    const uint8_t* previous = nullptr;
    int previous_source = -1;
    for (int d = y0; d < y1; d++) {
        uint8_t* row = pixels + static_cast<ptrdiff_t>(l.y + d) * surface_->pitch + (l.x + x0) * BYTES;
        int sy = source_y_[static_cast<size_t>(d)];
        if (sy == previous_source) {
            std::memcpy(row, previous, row_bytes);
            continue;
        }
        const uint8_t* source = &shown_[static_cast<size_t>(sy) * W];
        uint8_t* p = row;
        for (int dx = x0; dx < x1; dx++, p += BYTES) put<BYTES>(p, colours_[source[source_x_[dx]] & 15]);
        previous = row;
        previous_source = sy;
    }
}

}  // namespace sdl
