// Shapes over video memory: lines, filled polygons and ellipses, bar3d,
// single pixels. Everything clips to the screen.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "graphics.h"
#include "graphics_internal.h"
#include "platform/pc.h"
#include "platform/screen_text.h"

namespace gfx {

namespace {

constexpr long long W = pc::SCREEN_W, H = pc::SCREEN_H;

long long min2(long long a, long long b) { return a < b ? a : b; }
long long max2(long long a, long long b) { return a > b ? a : b; }

// Lines with both ends within this reach of the screen are stepped whole, so
// that a line partly off the screen lights the same pixels as if the screen
// were larger; lines reaching further are cut to the screen first.
constexpr long long REACH = 16384;

bool within_reach(long long x, long long y) {
    return x >= -REACH && x < W + REACH && y >= -REACH && y < H + REACH;
}

// Cuts the segment to the rectangle one pixel larger than the screen
// (Liang-Barsky). Returns false when nothing of it is left.
bool cut_to_screen(long long& x1, long long& y1, long long& x2, long long& y2) {
    double t0 = 0, t1 = 1;
    double dx = static_cast<double>(x2 - x1), dy = static_cast<double>(y2 - y1);
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {static_cast<double>(x1 + 1), static_cast<double>(W - x1),
                         static_cast<double>(y1 + 1), static_cast<double>(H - y1)};
    for (int i = 0; i < 4; i++) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = t > t0 ? t : t0;
        else
            t1 = t < t1 ? t : t1;
        if (t0 > t1) return false;
    }
    double ax = static_cast<double>(x1), ay = static_cast<double>(y1);
    x1 = std::llround(ax + t0 * dx);
    y1 = std::llround(ay + t0 * dy);
    x2 = std::llround(ax + t1 * dx);
    y2 = std::llround(ay + t1 * dy);
    return true;
}

void add_ink(long long x0, long long y, long long x1) {
    if (ink.x0 > ink.x1) {
        ink = InkBox{true, x0, y, x1, y};
        return;
    }
    ink.x0 = min2(ink.x0, x0);
    ink.x1 = max2(ink.x1, x1);
    ink.y0 = min2(ink.y0, y);
    ink.y1 = max2(ink.y1, y);
}

}  // namespace

InkBox ink = {false, 0, 0, -1, -1};

void span(int y, long long x0, long long x1, int color) {
    if (y < 0 || y >= H) return;
    if (x0 > x1) std::swap(x0, x1);
    x0 = max2(x0, 0);
    x1 = min2(x1, W - 1);
    if (x0 > x1) return;
    std::memset(&pc::video.pixels[y][x0], color, static_cast<size_t>(x1 - x0 + 1));
    pc::mark_changed(y, static_cast<int>(x0), static_cast<int>(x1));
    // A text being drawn takes out the texts it falls on once it is done.
    if (ink.tracking)
        add_ink(x0, y, x1);
    else
        screen_text::painted(y, static_cast<int>(x0), static_cast<int>(x1));
}

void plot(long long x, long long y, int color) {
    if (x < 0 || x >= W || y < 0 || y >= H) return;
    pc::video.pixels[y][x] = static_cast<uint8_t>(color);
    pc::mark_changed(static_cast<int>(y), static_cast<int>(x), static_cast<int>(x));
    if (ink.tracking)
        add_ink(x, y, x);
    else
        screen_text::painted(static_cast<int>(y), static_cast<int>(x), static_cast<int>(x));
}

// Bresenham; a thick line is three pixels across its minor direction.
void line(long long x1, long long y1, long long x2, long long y2, int color, int thickness) {
    if (!within_reach(x1, y1) || !within_reach(x2, y2)) {
        if (!cut_to_screen(x1, y1, x2, y2)) return;
    }
    long long dx = std::llabs(x2 - x1), dy = -std::llabs(y2 - y1);
    long long sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    bool steep = -dy > dx;
    long long err = dx + dy;
    for (;;) {
        if (thickness > 1) {
            for (int k = -1; k <= 1; k++) plot(steep ? x1 + k : x1, steep ? y1 : y1 + k, color);
        } else {
            plot(x1, y1, color);
        }
        if (x1 == x2 && y1 == y2) break;
        long long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

}  // namespace gfx

using gfx::settings;

void line(int x1, int y1, int x2, int y2) {
    gfx::line(x1, y1, x2, y2, settings.color, settings.line_thickness);
}

void putpixel(int x, int y, int color) { gfx::plot(x, y, color & 15); }

int getpixel(int x, int y) {
    if (x < 0 || x >= pc::SCREEN_W || y < 0 || y >= pc::SCREEN_H) return 0;
    return pc::video.pixels[y][x];
}

namespace {

constexpr int MAX_POLY_POINTS = 256;

// x where the edge crosses row y, rounded to the nearest pixel; exact for any
// int coordinates.
long long cross_x(long long xa, long long ya, long long xb, long long yb, long long y) {
    __int128 num = static_cast<__int128>(y - ya) * (xb - xa);
    __int128 den = yb - ya;  // > 0
    __int128 q = (2 * num + (num >= 0 ? den : -den)) / (2 * den);
    __int128 x = xa + q;
    const __int128 lim = 1LL << 40;  // far beyond any screen; keeps the value in range
    return static_cast<long long>(x < -lim ? -lim : (x > lim ? lim : x));
}

}  // namespace

// Scanlines through the pixel centres, even-odd rule; then the closed outline.
void fillpoly(int numpoints, const int* polypoints) {
    if (!polypoints || numpoints < 2 || numpoints > MAX_POLY_POINTS) {
        gfx::last_result = GRAPHICS_ERROR;
        return;
    }
    long long ymin = polypoints[1], ymax = polypoints[1];
    for (int i = 1; i < numpoints; i++) {
        ymin = std::min<long long>(ymin, polypoints[2 * i + 1]);
        ymax = std::max<long long>(ymax, polypoints[2 * i + 1]);
    }
    int fill = gfx::fill_colour();
    long long crossings[MAX_POLY_POINTS];
    for (long long y = std::max<long long>(ymin, 0); y <= std::min<long long>(ymax, pc::SCREEN_H - 1); y++) {
        int n = 0;
        for (int i = 0; i < numpoints; i++) {
            int j = (i + 1) % numpoints;
            long long xa = polypoints[2 * i], ya = polypoints[2 * i + 1];
            long long xb = polypoints[2 * j], yb = polypoints[2 * j + 1];
            if (ya == yb) continue;
            if (ya > yb) {
                std::swap(xa, xb);
                std::swap(ya, yb);
            }
            if (y < ya || y >= yb) continue;  // half-open, so a shared vertex counts once
            crossings[n++] = cross_x(xa, ya, xb, yb, y);
        }
        for (int i = 1; i < n; i++) {  // insertion sort: a handful of crossings
            long long v = crossings[i];
            int k = i;
            for (; k > 0 && crossings[k - 1] > v; k--) crossings[k] = crossings[k - 1];
            crossings[k] = v;
        }
        for (int i = 0; i + 1 < n; i += 2)
            gfx::span(static_cast<int>(y), crossings[i], crossings[i + 1], fill);
    }
    for (int i = 0; i < numpoints; i++) {
        int j = (i + 1) % numpoints;
        line(polypoints[2 * i], polypoints[2 * i + 1], polypoints[2 * j], polypoints[2 * j + 1]);
    }
}

namespace {

// Half-width of the ellipse's row dy: the largest w with (w, dy) inside the
// ellipse of radii rx + 1/2 and ry + 1/2 (the half pixel rounds the shape),
// or -1 beyond its top and bottom.
long long half_width(long long rx, long long ry, long long dy) {
    if (dy < -ry || dy > ry) return -1;
    double a = static_cast<double>(2 * rx + 1), b = static_cast<double>(2 * ry + 1),
           d = static_cast<double>(2 * dy);
    double guess = a / 2 * std::sqrt(std::max(0.0, 1 - (d / b) * (d / b)));
    long long w = static_cast<long long>(guess);
    if (rx > (1 << 24) || ry > (1 << 24)) return w;  // beyond exact reach; the estimate will do
    // Settle the estimate exactly: (2w)^2 b^2 + (2dy)^2 a^2 <= a^2 b^2.
    __int128 A = 2 * rx + 1, B = 2 * ry + 1, D = 2 * dy;
    auto inside = [&](long long v) {
        return static_cast<__int128>(2 * v) * (2 * v) * B * B + D * D * A * A <= A * A * B * B;
    };
    while (w > 0 && !inside(w)) w--;
    while (inside(w + 1)) w++;
    return w;
}

}  // namespace

// The ellipse is one set of pixels: those with a neighbour outside it (above,
// below or to the side) are the outline, the rest the fill.
void fillellipse(int x, int y, int xradius, int yradius) {
    long long rx = std::llabs(static_cast<long long>(xradius)),
              ry = std::llabs(static_cast<long long>(yradius));
    long long first = std::max<long long>(-ry, -static_cast<long long>(y));
    long long last = std::min<long long>(ry, pc::SCREEN_H - 1 - static_cast<long long>(y));
    if (first > last) return;
    int fill = gfx::fill_colour(), edge = settings.color;
    long long above = half_width(rx, ry, first - 1), here = half_width(rx, ry, first);
    for (long long dy = first; dy <= last; dy++) {
        long long below = half_width(rx, ry, dy + 1);
        long long inner = std::min({here - 1, above, below});  // interior half-width, -1 if none
        int row = static_cast<int>(y + dy);
        long long cx = x;
        if (inner < 0) {
            gfx::span(row, cx - here, cx + here, edge);
        } else {
            gfx::span(row, cx - here, cx - inner - 1, edge);
            gfx::span(row, cx - inner, cx + inner, fill);
            gfx::span(row, cx + inner + 1, cx + here, edge);
        }
        above = here;
        here = below;
    }
}

// The front face is filled and outlined; the depth goes up and to the right
// at 45 degrees, so drawing depths 1 to 4 over each other gives a solid bevel.
void bar3d(int left, int top, int right, int bottom, int depth, int topflag) {
    long long l = std::min(left, right), r = std::max(left, right);
    long long t = std::min(top, bottom), b = std::max(top, bottom);
    long long d = depth > 0 ? depth : 0;
    int fill = gfx::fill_colour(), c = settings.color, w = settings.line_thickness;
    for (long long row = std::max<long long>(t, 0); row <= std::min<long long>(b, pc::SCREEN_H - 1); row++)
        gfx::span(static_cast<int>(row), l, r, fill);
    gfx::line(l, t, r, t, c, w);
    gfx::line(r, t, r, b, c, w);
    gfx::line(r, b, l, b, c, w);
    gfx::line(l, b, l, t, c, w);
    if (d == 0) return;
    gfx::line(r, b, r + d, b - d, c, w);
    gfx::line(r + d, b - d, r + d, t - d, c, w);
    if (topflag) {
        gfx::line(r, t, r + d, t - d, c, w);
        gfx::line(r + d, t - d, l + d, t - d, c, w);
        gfx::line(l + d, t - d, l, t, c, w);
    }
}
