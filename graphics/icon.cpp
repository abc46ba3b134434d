// The program's icon, drawn in video memory and averaged down.
#include "graphics/icon.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "graphics/graphics.h"
#include "graphics/graphics_internal.h"
#include "platform/pc.h"
#include "state/game_state.h"

namespace icon {

namespace {

// The square the icon is drawn in, centred on the screen.
constexpr int LEFT = (pc::SCREEN_W - DRAWN_SIZE) / 2;
constexpr int TOP = (pc::SCREEN_H - DRAWN_SIZE) / 2;
// Filled around the drawing and read back as transparent; no part of the
// icon is drawn in it.
constexpr int CLEAR = BROWN;
// The pegs are the board's peg shape, enlarged so that they still read at
// small sizes, on the top three rows of the board with the apex hole empty.
constexpr int PEG_SCALE = 3;
struct hole {
    int x, y;    // centre, relative to the drawn square
    int colour;  // of its peg, BLACK for none
};
constexpr hole holes[] = {
    {240, 178, BLACK},      {175, 292, LIGHTRED},  {305, 292, YELLOW},
    {110, 406, LIGHTGREEN}, {240, 406, LIGHTCYAN}, {370, 406, LIGHTMAGENTA},
};

// What the drawing overwrites, put back afterwards.
struct Saved {
    pc::Video video;
    gfx::Settings settings;
    int result;
};

void select_colour(int c) {
    setcolor(c);
    setfillstyle(FILL_SOLID, c);
}

void draw_peg(int cx, int cy) {
    const int k = PEG_SCALE;
    const int wedge[6] = {cx, cy, cx + 8 * k, cy - 30 * k, cx - 8 * k, cy - 30 * k};
    fillpoly(3, wedge);
    fillellipse(cx, cy - 33 * k, 10 * k, 4 * k);
}

// The board's triangle (white outline, blue face) with its holes and pegs,
// in the proportions the board screen draws them.
void draw() {
    select_colour(CLEAR);
    const int square[8] = {LEFT,
                           TOP,
                           LEFT + DRAWN_SIZE - 1,
                           TOP,
                           LEFT + DRAWN_SIZE - 1,
                           TOP + DRAWN_SIZE - 1,
                           LEFT,
                           TOP + DRAWN_SIZE - 1};
    fillpoly(4, square);

    const int triangle[6] = {LEFT + DRAWN_SIZE / 2, TOP + 16, LEFT + DRAWN_SIZE - 2,
                             TOP + DRAWN_SIZE - 24, LEFT + 1, TOP + DRAWN_SIZE - 24};
    setcolor(WHITE);
    setfillstyle(FILL_SOLID, BLUE);
    setlinestyle(LINE_SOLID, 1, 3);
    fillpoly(3, triangle);
    setlinestyle(LINE_SOLID, 1, LINE_NORMAL_WIDTH);

    for (const hole& h : holes) {
        select_colour(BLACK);
        fillellipse(LEFT + h.x, TOP + h.y, 10 * PEG_SCALE, 10 * PEG_SCALE);
    }
    for (const hole& h : holes) {
        if (h.colour == BLACK) continue;
        select_colour(h.colour);
        draw_peg(LEFT + h.x, TOP + h.y);
    }
}

// How much of drawn pixel column (or row) s the output pixel i covers, for
// n output pixels over the drawn square: the overlap of [i, i+1) * step with
// [s, s+1), step = DRAWN_SIZE / n.
double coverage(int i, int n, int s) {
    double step = static_cast<double>(DRAWN_SIZE) / n;
    double lo = std::max(i * step, static_cast<double>(s));
    double hi = std::min((i + 1) * step, static_cast<double>(s + 1));
    return hi > lo ? hi - lo : 0.0;
}

uint8_t to_byte(double v) {
    long r = std::lround(v);
    return static_cast<uint8_t>(r < 0 ? 0 : (r > 255 ? 255 : r));
}

// Box filter over the drawn square: colours are averaged over the drawn
// (opaque) pixels only, the alpha is the share of them.
std::vector<uint8_t> resample(int n) {
    std::vector<uint8_t> out(static_cast<size_t>(n) * n * 4);
    double step = static_cast<double>(DRAWN_SIZE) / n;
    for (int oy = 0; oy < n; oy++) {
        int sy0 = static_cast<int>(std::floor(oy * step));
        int sy1 = std::min(DRAWN_SIZE - 1, static_cast<int>(std::ceil((oy + 1) * step)) - 1);
        for (int ox = 0; ox < n; ox++) {
            int sx0 = static_cast<int>(std::floor(ox * step));
            int sx1 = std::min(DRAWN_SIZE - 1, static_cast<int>(std::ceil((ox + 1) * step)) - 1);
            double total = 0, opaque = 0, rgb[3] = {0, 0, 0};
            for (int sy = sy0; sy <= sy1; sy++) {
                double wy = coverage(oy, n, sy);
                for (int sx = sx0; sx <= sx1; sx++) {
                    double w = wy * coverage(ox, n, sx);
                    total += w;
                    int c = pc::video.pixels[TOP + sy][LEFT + sx];
                    if (c == CLEAR) continue;
                    opaque += w;
                    uint32_t p = pc::palette[c];
                    rgb[0] += w * ((p >> 16) & 0xFF);
                    rgb[1] += w * ((p >> 8) & 0xFF);
                    rgb[2] += w * (p & 0xFF);
                }
            }
            uint8_t* px = &out[(static_cast<size_t>(oy) * n + ox) * 4];
            if (opaque > 0)
                for (int i = 0; i < 3; i++) px[i] = to_byte(rgb[i] / opaque);
            px[3] = total > 0 ? to_byte(255.0 * opaque / total) : 0;
        }
    }
    return out;
}

}  // namespace

std::vector<uint8_t> render(int size) {
    if (size < 1 || size > MAX_SIZE) return {};
    auto saved = std::make_unique<Saved>();
    std::memcpy(&saved->video, &pc::video, sizeof pc::video);
    saved->settings = gfx::settings;
    saved->result = gfx::last_result;

    draw();
    std::vector<uint8_t> pixels = resample(size);

    std::memcpy(&pc::video, &saved->video, sizeof pc::video);
    gfx::settings = saved->settings;
    gfx::last_result = saved->result;
    return pixels;
}

// The drawing's square, centred, has its lower corners (at the triangle's
// base, 24 of the 480 drawn rows above the bottom) on the safe circle: with
// the square's side a, their distance from the centre is
// a * sqrt(0.5^2 + (0.5 - 24/480)^2) = 0.673 a, which is 0.4 of the icon.
std::vector<uint8_t> render_maskable(int size) {
    if (size < 1 || size > MAX_SIZE) return {};
    const int inner = std::max(1, static_cast<int>(size * 0.4 / 0.673));
    const int left = (size - inner) / 2, top = (size - inner) / 2;
    std::vector<uint8_t> drawing = render(inner);
    std::vector<uint8_t> out(static_cast<size_t>(size) * size * 4, 0);
    for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;
    for (int y = 0; y < inner; y++)
        for (int x = 0; x < inner; x++) {
            const uint8_t* from = &drawing[(static_cast<size_t>(y) * inner + x) * 4];
            uint8_t* to = &out[(static_cast<size_t>(top + y) * size + left + x) * 4];
            // Over black, straight alpha: the colour times its share.
            for (int c = 0; c < 3; c++) to[c] = static_cast<uint8_t>((from[c] * from[3] + 127) / 255);
        }
    return out;
}

}  // namespace icon
