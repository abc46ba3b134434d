// Text in the two built-in fonts: placement by the justification, the 8 x 8
// bitmap font and the stroked bold font.
#include <algorithm>
#include <cstring>

#include "fonts.h"
#include "graphics.h"
#include "graphics_internal.h"
#include "platform/pc.h"
#include "platform/screen_text.h"

using gfx::settings;

namespace {

// The bold font's metrics for each character size, chosen so that every text
// the game draws fits the box drawn around it: sizes 1 to 3 are tuned by eye
// (size 1 labels the command buttons, size 2 the dialog and the rating, size
// 3 the title), larger sizes simply grow. Lengths are in 1/64 pixel.
struct BoldSize {
    int unit;     // one font unit
    int pen;      // stroke radius
    int leading;  // blank pixels above the tallest glyph, inside the text's cell
                  // (the pen's radius is added around the glyphs as well)
};
constexpr BoldSize BOLD_SIZES[10] = {
    {44, 56, 12},   {58, 80, 16},   {112, 140, 20}, {128, 96, 24},  {160, 120, 28},
    {192, 144, 32}, {224, 168, 36}, {256, 192, 40}, {288, 216, 44}, {320, 240, 48},
};

const BoldSize& bold_size() { return BOLD_SIZES[settings.charsize - 1]; }

const fonts::StrokeGlyph* stroke_glyph(unsigned char c) {
    if (c < fonts::STROKE_FIRST || c > fonts::STROKE_LAST) c = ' ';  // no strokes for these
    return &fonts::stroke_glyphs[c - fonts::STROKE_FIRST];
}

long long bold_units(const char* text) {
    long long units = 0;
    for (const char* p = text; *p; p++) units += stroke_glyph(static_cast<unsigned char>(*p))->advance;
    return units;
}

long long text_width(const char* text) {
    if (settings.font == FONT_BOLD) return (bold_units(text) * bold_size().unit + 32) / 64;
    return static_cast<long long>(std::strlen(text)) * fonts::BITMAP_SIZE * settings.charsize;
}

int text_height() {
    if (settings.font == FONT_BOLD) {
        const BoldSize& s = bold_size();
        return s.leading + ((fonts::stroke_top - fonts::stroke_bottom) * s.unit + 2 * s.pen + 63) / 64;
    }
    return fonts::BITMAP_SIZE * settings.charsize;
}

// Each set bit is a charsize x charsize block.
void draw_bitmap(long long left, long long top, const char* text) {
    const int n = settings.charsize;
    const int cell = fonts::BITMAP_SIZE * n;
    for (const char* p = text; *p; p++, left += cell) {
        if (left >= pc::SCREEN_W || left + cell <= 0 || top >= pc::SCREEN_H || top + cell <= 0) continue;
        const uint8_t* rows = fonts::bitmap8x8[static_cast<unsigned char>(*p)];
        for (int r = 0; r < fonts::BITMAP_SIZE; r++) {
            for (int b = 0; b < fonts::BITMAP_SIZE; b++) {
                if (!(rows[r] & (0x80 >> b))) continue;
                for (int k = 0; k < n; k++)
                    gfx::span(static_cast<int>(top + r * n + k), left + b * n, left + b * n + n - 1,
                              settings.color);
            }
        }
    }
}

// Lights every pixel whose centre lies within the pen's radius of the segment
// a-b; coordinates in 1/64 pixel.
void stroke(long long ax, long long ay, long long bx, long long by, long long r) {
    long long x0 = std::max<long long>((std::min(ax, bx) - r) / 64 - 1, 0);
    long long x1 = std::min<long long>((std::max(ax, bx) + r) / 64 + 1, pc::SCREEN_W - 1);
    long long y0 = std::max<long long>((std::min(ay, by) - r) / 64 - 1, 0);
    long long y1 = std::min<long long>((std::max(ay, by) + r) / 64 + 1, pc::SCREEN_H - 1);
    long long dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
    for (long long y = y0; y <= y1; y++) {
        for (long long x = x0; x <= x1; x++) {
            long long px = x * 64 + 32 - ax, py = y * 64 + 32 - ay;
            long long dot = px * dx + py * dy;
            bool on;
            if (len2 == 0 || dot <= 0) {
                on = px * px + py * py <= r * r;
            } else if (dot >= len2) {
                long long qx = px - dx, qy = py - dy;
                on = qx * qx + qy * qy <= r * r;
            } else {
                long long cross = px * dy - py * dx;
                on = cross * cross <= r * r * len2;  // within int64 for glyphs up to size 10
            }
            if (on) gfx::plot(x, y, settings.color);
        }
    }
}

void draw_bold(long long left, long long top, const char* text) {
    const BoldSize& s = bold_size();
    const long long baseline =
        top * 64 + s.leading * 64 + s.pen + static_cast<long long>(fonts::stroke_top) * s.unit;
    const long long glyph_top = top, glyph_bottom = top + text_height();
    long long units = 0;
    for (const char* p = text; *p; p++) {
        const fonts::StrokeGlyph* g = stroke_glyph(static_cast<unsigned char>(*p));
        const long long origin = left * 64 + units * s.unit;
        units += g->advance;
        const long long gl = origin / 64 - 2, gr = (origin + g->advance * s.unit) / 64 + 2;
        if (gr < 0 || gl >= pc::SCREEN_W || glyph_bottom < 0 || glyph_top >= pc::SCREEN_H) continue;
        const fonts::StrokePoint* pt = &fonts::stroke_points[g->first];
        bool pen_down = false;
        long long px = 0, py = 0;
        for (int i = 0; i < g->count; i++) {
            if (pt[i].x == fonts::PEN_UP) {
                pen_down = false;
                continue;
            }
            long long x = origin + pt[i].x * s.unit, y = baseline - pt[i].y * s.unit;
            bool lone = !pen_down && (i + 1 >= g->count || pt[i + 1].x == fonts::PEN_UP);
            if (pen_down || lone) stroke(pen_down ? px : x, pen_down ? py : y, x, y, s.pen);
            px = x;
            py = y;
            pen_down = true;
        }
    }
}

// Where the text's cell starts for the justification in force.
void place(long long x, long long y, const char* text, long long& left, long long& top) {
    long long w = text_width(text), h = text_height();
    left = settings.horiz == JUSTIFY_CENTER ? x - w / 2 : settings.horiz == JUSTIFY_RIGHT ? x - w + 1 : x;
    top = settings.vert == JUSTIFY_TOP ? y : settings.vert == JUSTIFY_BOTTOM ? y - h + 1 : y - h / 2;
}

int to_int(long long v) { return static_cast<int>(std::clamp<long long>(v, -0x7FFFFFFF, 0x7FFFFFFF)); }

// The text goes into the screen's text record with the box of what it lit,
// so that whatever is later drawn over those pixels takes it out again.
void draw_text(int x, int y, const char* text) {
    long long left, top;
    place(x, y, text, left, top);
    gfx::ink = gfx::InkBox{true, 0, 0, -1, -1};
    if (settings.font == FONT_BOLD)
        draw_bold(left, top, text);
    else
        draw_bitmap(left, top, text);
    const gfx::InkBox lit = gfx::ink;
    gfx::ink.tracking = false;
    const screen_text::Box cell{to_int(left), to_int(top), to_int(left + text_width(text) - 1),
                                to_int(top + text_height() - 1)};
    screen_text::drawn(text, cell,
                       screen_text::Box{to_int(lit.x0), to_int(lit.y0), to_int(lit.x1), to_int(lit.y1)});
}

}  // namespace

void outtextxy(int x, int y, const char* text) {
    if (text) draw_text(x, y, text);
}

void outtext(const char* text) {
    if (!text) return;
    draw_text(settings.cp_x, settings.cp_y, text);
    if (settings.horiz == JUSTIFY_LEFT) {
        long long x = settings.cp_x + text_width(text);
        settings.cp_x = static_cast<int>(std::min<long long>(x, 0x7FFFFFFF));
    }
}

int textwidth(const char* text) {
    if (!text) return 0;
    return static_cast<int>(std::min<long long>(text_width(text), 0x7FFFFFFF));
}

int textheight(const char* /*text: every text of a font is as high*/) { return text_height(); }
