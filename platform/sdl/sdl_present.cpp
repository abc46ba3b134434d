// The presenter: what changed since the last frame, scaled into the window
// surface and pushed.
//
// Video memory becomes window pixels here, in three steps:
//  1. Compare video memory with the copy of the picture last shown
//     (pc::ShownPicture): per row, the groups of 16 columns that changed,
//     and the changed rows gathered into a few rectangles of screen pixels.
//  2. Scale each rectangle into the window surface through the two axis
//     tables of the layout (sdl_scale.h), in the surface's own pixel
//     format, only in the window columns that touch a changed group: a
//     window pixel inside one screen pixel takes its palette colour as it
//     is; one that straddles an edge mixes the screen pixels it covers by
//     their shares (from a table of colour pairs where it covers two).
//     Each window row is built in a row buffer; the rows that show the same
//     screen row again find it there, and a window row across the edge of
//     two screen rows mixes them only in the runs of columns where they
//     differ.
//  3. Push those window rectangles to the display (the whole window when
//     they cover half of it or more).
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

// The first column from s on (before s1) whose colour is not c, or s1;
// eight columns at a time, as runs of one colour are long.
int run_end(const uint8_t* row, int s, int s1, uint8_t c) {
    constexpr uint64_t LOW_NIBBLES = 0x0F0F0F0F0F0F0F0Full;
    const uint64_t all_c = c * 0x0101010101010101ull;
    for (; s + 8 <= s1; s += 8) {
        uint64_t w;
        std::memcpy(&w, row + s, 8);
        uint64_t d = (w ^ all_c) & LOW_NIBBLES;
        if (d) {
            if constexpr (SDL_BYTEORDER == SDL_LIL_ENDIAN) return s + __builtin_ctzll(d) / 8;
            break;
        }
    }
    while (s < s1 && (row[s] & 15) == c) s++;
    return s;
}

// n pixels of one value from dst on.
template <int BYTES>
void fill(uint8_t* dst, int n, uint32_t pixel) {
    if constexpr (BYTES == 4) {
        if (n >= 4) {
            // Four pixels a store (the compiler would not make one of a loop
            // at this optimisation level), the last four ending at the end
            // of the run, over the store before it when n is not a multiple.
            using Four = uint32_t __attribute__((vector_size(16)));
            const Four four = {pixel, pixel, pixel, pixel};
            uint8_t* last = dst + static_cast<size_t>(n - 4) * 4;
            for (; dst < last; dst += 16) std::memcpy(dst, &four, 16);
            std::memcpy(last, &four, 16);
            return;
        }
    }
    for (int i = 0; i < n; i++, dst += BYTES) put<BYTES>(dst, pixel);
}

void pixel_size(SDL_Window* window, int& w, int& h) {
#if SDL_VERSION_ATLEAST(2, 26, 0)
    SDL_GetWindowSizeInPixels(window, &w, &h);
#else
    SDL_GetWindowSize(window, &w, &h);  // before 2.26 the window surface is sized in these too
#endif
}

}  // namespace

void Presenter::to_screen(SDL_Window* window, int wx, int wy, int& x, int& y) {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    pixel_size(window, pw, ph);
    // Window coordinates into window pixels (the same on X11; twice as many
    // pixels on a doubled high-DPI display), then back through the layout.
    int px = ww > 0 ? static_cast<int>(int64_t{wx} * pw / ww) : wx;
    int py = wh > 0 ? static_cast<int>(int64_t{wy} * ph / wh) : wy;
    Layout l = fit(pw, ph);
    x = l.screen_x(px);
    y = l.screen_y(py);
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
    bool same_size = s->w == layout_.pixels_w && s->h == layout_.pixels_h && !across_.first.empty();
    surface_ = s;
    if (!same_size) {
        layout_ = fit(s->w, s->h);
        across_ = axis_table(W, layout_.w);
        down_ = axis_table(H, layout_.h);
        // Per screen column s: the window columns that cover only columns
        // before s, and those that start before s (both are prefixes).
        inside_before_.assign(W + 1, 0);
        starting_before_.assign(W + 1, 0);
        int inside = 0, starting = 0;
        for (int s = 0; s <= W; s++) {
            while (inside < layout_.w &&
                   across_.first[static_cast<size_t>(inside)] + across_.count[static_cast<size_t>(inside)] <=
                       s)
                inside++;
            while (starting < layout_.w && across_.first[static_cast<size_t>(starting)] < s) starting++;
            inside_before_[static_cast<size_t>(s)] = inside;
            starting_before_[static_cast<size_t>(s)] = starting;
        }
    }
    for (int c = 0; c < 16; c++) {
        uint32_t rgb = pc::palette[c];
        rgb_[c][0] = static_cast<int>((rgb >> 16) & 0xFF);
        rgb_[c][1] = static_cast<int>((rgb >> 8) & 0xFF);
        rgb_[c][2] = static_cast<int>(rgb & 0xFF);
        colours_[c] = SDL_MapRGB(s->format, static_cast<Uint8>(rgb_[c][0]), static_cast<Uint8>(rgb_[c][1]),
                                 static_cast<Uint8>(rgb_[c][2]));
    }
    build_pairs();
    whole_ = true;
    return true;
}

// A window pixel across the edge of two screen pixels (the common case
// between whole scales) takes one of 16 x 16 mixes for its pair of weights,
// and a layout has only a few such pairs (four at 1.6x, three at 2.25x):
// the mixes are worked out once per surface, each with the sums it was
// rounded from, which a pixel across two columns and two rows weighs again.
void Presenter::build_pairs() {
    pairs_.clear();
    int at_weight[AxisTable::ONE];
    std::fill(std::begin(at_weight), std::end(at_weight), -1);
    auto index = [&](const AxisTable& t, std::vector<int>& at) {
        at.assign(static_cast<size_t>(t.window), -1);
        for (size_t d = 0; d < at.size(); d++) {
            if (t.count[d] != 2) continue;
            const int w = t.weights[static_cast<size_t>(t.weight_at[d])];
            if (at_weight[w] < 0) {
                at_weight[w] = static_cast<int>(pairs_.size());
                for (int a = 0; a < 16; a++)
                    for (int b = 0; b < 16; b++) {
                        Pair p;
                        for (int c = 0; c < 3; c++)
                            p.sum[c] =
                                static_cast<uint16_t>(w * rgb_[a][c] + (AxisTable::ONE - w) * rgb_[b][c]);
                        constexpr int HALF = AxisTable::ONE / 2;
                        p.pixel = a == b ? colours_[a]
                                         : pack((p.sum[0] + HALF) / AxisTable::ONE,
                                                (p.sum[1] + HALF) / AxisTable::ONE,
                                                (p.sum[2] + HALF) / AxisTable::ONE);
                        pairs_.push_back(p);
                    }
            }
            at[d] = at_weight[w];
        }
    };
    index(across_, pair_across_);
    index(down_, pair_down_);
}

long Presenter::frame(SDL_Window* window) {
    pc::video.changed = false;
    if (!take_surface(window)) {
        whole_ = true;
        return -1;
    }
    Rect rects[MAX_RECTS];
    int n = 0;
    bool whole = whole_;
    if (whole) {
        // Black around the picture; the picture itself is drawn over in full.
        const Layout& l = layout_;
        SDL_Rect border[] = {{0, 0, l.pixels_w, l.y},
                             {0, l.y + l.h, l.pixels_w, l.pixels_h - l.y - l.h},
                             {0, l.y, l.x, l.h},
                             {l.x + l.w, l.y, l.pixels_w - l.x - l.w, l.h}};
        for (const SDL_Rect& b : border)
            if (b.w > 0 && b.h > 0) SDL_FillRect(surface_, &b, SDL_MapRGB(surface_->format, 0, 0, 0));
        std::fill(std::begin(changed_), std::end(changed_), ALL_GROUPS);
        rects[n++] = shown_.take_all();
    } else {
        Rect changed;
        long area = find_changed_groups(changed);
        if (area == 0) return 0;
        // The changed rows' spans, scaled to window pixels, against half the window.
        if (area * layout_.w * layout_.h * 2 >= long{W} * H * layout_.pixels_w * layout_.pixels_h) {
            // A new screen: it is pushed whole (below), so one rectangle
            // will do, and the copy takes all of video memory at once
            // rather than searching each row for its changed ends.
            shown_.take_all();
            rects[n++] = changed;
        } else {
            n = shown_.take_changes(rects, MAX_RECTS, JOIN_ROWS);
        }
    }
    if (SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) != 0) {
        whole_ = true;
        return -1;
    }
    SDL_Rect window_rects[MAX_RECTS];
    long pushed = 0;
    for (int i = 0; i < n; i++) {
        draw(rects[i]);
        int x0, x1, y0, y1;
        across_.reach(rects[i].x0, rects[i].x1, x0, x1);
        down_.reach(rects[i].y0, rects[i].y1, y0, y1);
        window_rects[i] = {layout_.x + x0, layout_.y + y0, x1 - x0, y1 - y0};
        pushed += long{x1 - x0} * (y1 - y0);
    }
    if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
    // Under X a push of part of the window costs about half as much again
    // per pixel as one of the whole window (measured with Xvfb: the server
    // copies a part through a pixmap of its own, the whole image at once),
    // so a frame that changed half the window or more pushes all of it. The
    // rest of the surface still holds what was shown: the display gets the
    // same pixels either way.
    const long all = long{layout_.pixels_w} * layout_.pixels_h;
    if (pushed * 2 >= all) whole = true;
    int failed =
        whole ? SDL_UpdateWindowSurface(window) : SDL_UpdateWindowSurfaceRects(window, window_rects, n);
    if (failed) {
        whole_ = true;
        return -1;
    }
    whole_ = false;
    return whole ? all : pushed;
}

// Per screen row, the groups of GROUP columns where video memory differs
// from the picture last shown (read before the copy takes the new rows): a
// window pixel that covers none of them shows what it showed, and is left.
// Returns the screen pixels of the changed rows' spans (0: nothing
// differs), and the box around them.
long Presenter::find_changed_groups(Rect& box) {
    uint64_t all = 0;
    long area = 0;
    box.y0 = H;
    box.y1 = 0;
    for (int y = 0; y < H; y++) {
        const uint8_t* old = shown_.row(y);
        const uint8_t* now = pc::video.pixels[y];
        uint64_t groups = 0;
        if (std::memcmp(old, now, W) != 0) {
            for (int g = 0; g < GROUPS; g++) {
                uint64_t a[GROUP / 8], b[GROUP / 8];
                std::memcpy(a, old + g * GROUP, GROUP);
                std::memcpy(b, now + g * GROUP, GROUP);
                uint64_t d = 0;
                for (int i = 0; i < GROUP / 8; i++) d |= a[i] ^ b[i];
                if (d) groups |= uint64_t{1} << g;
            }
            box.y0 = std::min(box.y0, y);
            box.y1 = y + 1;
            if (groups) area += (64 - __builtin_clzll(groups) - __builtin_ctzll(groups)) * GROUP;
        }
        changed_[y] = groups;
        all |= groups;
    }
    if (!all) return 0;
    box.x0 = __builtin_ctzll(all) * GROUP;
    box.x1 = (64 - __builtin_clzll(all)) * GROUP;
    return area;
}

void Presenter::draw(const Rect& r) {
    switch (surface_->format->BytesPerPixel) {
        case 4: return scale_into<4>(r);
        case 3: return scale_into<3>(r);
        case 2: return scale_into<2>(r);
        default: return scale_into<1>(r);
    }
}

// Red, green and blue (0..255) in the surface's format.
uint32_t Presenter::pack(int r, int g, int b) const {
    const SDL_PixelFormat* f = surface_->format;
    if (f->BytesPerPixel == 1)
        return SDL_MapRGB(f, static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b));
    return (static_cast<uint32_t>(r) >> f->Rloss) << f->Rshift |
           (static_cast<uint32_t>(g) >> f->Gloss) << f->Gshift |
           (static_cast<uint32_t>(b) >> f->Bloss) << f->Bshift | f->Amask;
}

// Window pixel wx of a window row that lies inside one screen row.
uint32_t Presenter::mix_row(const uint8_t* row, int wx) const {
    const auto x = static_cast<size_t>(wx);
    int first = across_.first[x], n = across_.count[x];
    if (pair_across_[x] >= 0) return pair(pair_across_[x], row[first], row[first + 1]).pixel;
    const uint16_t* weights = &across_.weights[static_cast<size_t>(across_.weight_at[x])];
    uint8_t c0 = row[first] & 15;
    bool one_colour = true;
    for (int i = 1; i < n && one_colour; i++) one_colour = (row[first + i] & 15) == c0;
    if (one_colour) return colours_[c0];  // the inside of an area: no mixing to do
    int r = 0, g = 0, b = 0;
    for (int i = 0; i < n; i++) {
        const int* c = rgb_[row[first + i] & 15];
        r += weights[i] * c[0];
        g += weights[i] * c[1];
        b += weights[i] * c[2];
    }
    constexpr int HALF = AxisTable::ONE / 2;
    return pack((r + HALF) / AxisTable::ONE, (g + HALF) / AxisTable::ONE, (b + HALF) / AxisTable::ONE);
}

// Marks the screen columns of [s0, s1) where rows [sy, sy + n) differ (in
// differs_) and returns whether any does: a window row across their edge
// mixes them only under those columns, and elsewhere shows one of them.
bool Presenter::rows_differ(int sy, int n, int s0, int s1) {
    const uint8_t* top = shown_.row(sy);
    uint8_t any = 0;
    if (n == 2) {  // at 1x and above: two rows, compared eight columns at a time
        const uint8_t* next = shown_.row(sy + 1);
        uint64_t words = 0;
        int s = s0;
        for (; s + 8 <= s1; s += 8) {
            uint64_t a, b;
            std::memcpy(&a, top + s, 8);
            std::memcpy(&b, next + s, 8);
            a ^= b;
            std::memcpy(differs_ + s, &a, 8);
            words |= a;
        }
        for (; s < s1; s++) {
            uint8_t d = top[s] ^ next[s];
            differs_[s] = d;
            any |= d;
        }
        return any != 0 || words != 0;
    }
    for (int s = s0; s < s1; s++) {
        uint8_t d = 0;
        for (int j = 1; j < n; j++) d |= shown_.row(sy + j)[s] ^ top[s];
        differs_[s] = d;
        any |= d;
    }
    return any != 0;
}

// The next run [start, end) of screen columns from s on (before s1) where
// the rows differ; start is s1 when there is none.
int Presenter::next_difference(int s, int s1, int& end) const {
    for (uint64_t w; s + 8 <= s1; s += 8) {  // the rows mostly agree: skip eight columns at a time
        std::memcpy(&w, differs_ + s, 8);
        if (w) break;
    }
    while (s < s1 && !differs_[s]) s++;
    end = s;
    while (end < s1 && differs_[end]) end++;
    return s;
}

// Window pixel (wx, wy) of the picture, from every screen pixel it covers.
uint32_t Presenter::mix(int wx, int wy) const {
    const auto x = static_cast<size_t>(wx), y = static_cast<size_t>(wy);
    int fx = across_.first[x], nx = across_.count[x];
    int fy = down_.first[y], ny = down_.count[y];
    const uint16_t* wxs = &across_.weights[static_cast<size_t>(across_.weight_at[x])];
    const uint16_t* wys = &down_.weights[static_cast<size_t>(down_.weight_at[y])];
    const uint8_t *top = shown_.row(fy) + fx, *bottom = shown_.row(fy + 1) + fx;
    uint8_t c0 = top[0] & 15;
    const int py = pair_down_[y], px = pair_across_[x];
    // Inside one screen column, across the edge of two rows: a mix down the
    // column alone, which rounds as the whole sum does, the column's weight
    // being all of it.
    if (nx == 1 && py >= 0) return pair(py, top[0], bottom[0]).pixel;
    if (px >= 0 && py >= 0) {
        // Across two columns and two rows: each row's pair weighed again
        // down, the same sum as weight by weight.
        const Pair &upper = pair(px, top[0], top[1]), &lower = pair(px, bottom[0], bottom[1]);
        if (((top[1] ^ c0) | (bottom[0] ^ c0) | (bottom[1] ^ c0)) & 15) {
            constexpr int ONE = AxisTable::ONE * AxisTable::ONE;
            int c[3];
            for (int i = 0; i < 3; i++)
                c[i] = (wys[0] * upper.sum[i] + wys[1] * lower.sum[i] + ONE / 2) / ONE;
            return pack(c[0], c[1], c[2]);
        }
        return colours_[c0];
    }
    bool one_colour = true;
    int r = 0, g = 0, b = 0;
    for (int j = 0; j < ny; j++) {
        const uint8_t* row = shown_.row(fy + j) + fx;
        for (int i = 0; i < nx; i++) {
            uint8_t ci = row[i] & 15;
            one_colour = one_colour && ci == c0;
            int w = wxs[i] * wys[j];
            r += w * rgb_[ci][0];
            g += w * rgb_[ci][1];
            b += w * rgb_[ci][2];
        }
    }
    if (one_colour) return colours_[c0];
    constexpr int ONE = AxisTable::ONE * AxisTable::ONE;
    return pack((r + ONE / 2) / ONE, (g + ONE / 2) / ONE, (b + ONE / 2) / ONE);
}

// Window columns [x0, x1) of a window row that shows screen row `source`
// alone, into `out`, run by run of one colour in the screen row: the
// columns that lie inside a run take its colour, and only those across the
// edge to the next run mix.
template <int BYTES>
void Presenter::row_alone(const uint8_t* source, uint8_t* out, int x0, int x1) const {
    const int s1 = across_.first[static_cast<size_t>(x1 - 1)] + across_.count[static_cast<size_t>(x1 - 1)];
    int dx = x0;
    for (int a = across_.first[static_cast<size_t>(x0)]; a < s1 && dx < x1;) {
        uint8_t c = source[a] & 15;
        int b = run_end(source, a + 1, s1, c);
        int inside_end = std::min(inside_before_[static_cast<size_t>(b)], x1);
        if (inside_end > dx) {
            fill<BYTES>(out, inside_end - dx, colours_[c]);
            out += static_cast<size_t>(inside_end - dx) * BYTES;
            dx = inside_end;
        }
        int across_end = std::min(starting_before_[static_cast<size_t>(b)], x1);
        for (; dx < across_end; dx++, out += BYTES) put<BYTES>(out, mix_row(source, dx));
        a = b;
    }
}

// Each window row is built in line_ and then written to the surface, only
// in the columns that touch changed groups. line_ keeps, between rows, the
// rendering of one screen row alone (line_source_) over the window columns
// of line_groups_: the window rows that show that row again, alone or
// where it agrees with the next, find their pixels already there.
template <int BYTES>
void Presenter::scale_into(const Rect& r) {
    int x0, x1, y0, y1;
    across_.reach(r.x0, r.x1, x0, x1);
    down_.reach(r.y0, r.y1, y0, y1);
    line_.resize(static_cast<size_t>(layout_.w) * BYTES);
    line_source_ = -1;  // the columns kept are those of this rectangle only
    uint8_t* pixels = static_cast<uint8_t*>(surface_->pixels);
    for (int d = y0; d < y1; d++) {
        const auto yd = static_cast<size_t>(d);
        const int sy = down_.first[yd];
        uint64_t groups = 0;
        for (int j = 0; j < down_.count[yd]; j++) groups |= changed_[sy + j];
        if (!groups) continue;
        const uint64_t kept = line_source_ == sy ? line_groups_ : 0;
        bool mixed = false;
        uint8_t* row = pixels + static_cast<ptrdiff_t>(layout_.y + d) * surface_->pitch +
                       static_cast<ptrdiff_t>(layout_.x) * BYTES;
        // Each run of changed groups, as the window columns that touch it.
        for (uint64_t left = groups; left;) {
            int g0 = __builtin_ctzll(left);
            int g1 = g0 + __builtin_ctzll(~(left >> g0));
            uint64_t run = (g1 < 64 ? ~(~uint64_t{0} << g1) : ~uint64_t{0}) & ~((uint64_t{1} << g0) - 1);
            left &= ~run;
            int from = std::max(inside_before_[static_cast<size_t>(g0 * GROUP)], x0);
            int to = std::min(starting_before_[static_cast<size_t>(std::min(g1 * GROUP, W))], x1);
            if (from >= to) continue;
            mixed |= build_span<BYTES>(d, from, to, (run & ~kept) == 0);
            const size_t at = static_cast<size_t>(from) * BYTES;
            std::memcpy(row + at, &line_[at], static_cast<size_t>(to - from) * BYTES);
        }
        if (mixed) {
            line_source_ = -1;
        } else {
            line_groups_ = line_source_ == sy ? line_groups_ | groups : groups;
            line_source_ = sy;
        }
    }
}

// Window columns [x0, x1) of window row d into line_; `kept`: line_
// already holds its screen row alone there. Returns whether it mixed rows
// (line_ then no longer shows one row alone).
template <int BYTES>
bool Presenter::build_span(int d, int x0, int x1, bool kept) {
    const auto yd = static_cast<size_t>(d);
    const int sy = down_.first[yd];
    const uint8_t* source = shown_.row(sy);
    uint8_t* line = line_.data();
    const int s0 = across_.first[static_cast<size_t>(x0)];
    const int s1 = across_.first[static_cast<size_t>(x1 - 1)] + across_.count[static_cast<size_t>(x1 - 1)];
    if (down_.count[yd] == 1 || !rows_differ(sy, down_.count[yd], s0, s1)) {
        // One screen row, or rows alike over this span: the row alone.
        if (!kept) row_alone<BYTES>(source, line + static_cast<size_t>(x0) * BYTES, x0, x1);
        return false;
    }
    // Across an edge between rows: only the columns where they differ mix
    // both ways; the rest show row sy alone.
    auto plain = [&](int from, int to) {
        if (from < to && !kept) row_alone<BYTES>(source, line + static_cast<size_t>(from) * BYTES, from, to);
    };
    int dx = x0;
    for (int a = s0, b = s0; (a = next_difference(b, s1, b)) < s1;) {
        // The window columns touching screen columns [a, b) mix.
        int m0 = std::max(inside_before_[static_cast<size_t>(a)], dx);
        int m1 = std::min(starting_before_[static_cast<size_t>(b)], x1);
        plain(dx, m0);
        uint8_t* p = line + static_cast<size_t>(m0) * BYTES;
        for (int x = m0; x < m1; x++, p += BYTES) put<BYTES>(p, mix(x, d));
        dx = std::max(dx, m1);
    }
    plain(dx, x1);
    return true;
}

}  // namespace sdl
