// What the graphics operations share inside the layer: the sticky drawing
// settings and the clipped raster primitives every shape is made of.
#pragma once

#include <cstdint>

namespace gfx {

struct Settings {
    int color;  // outline, line and text colour
    int fill_pattern, fill_color;
    int line_style, line_thickness;
    unsigned line_pattern;
    int font, direction, charsize;
    int horiz, vert;  // text justification
    int cp_x, cp_y;   // current position
};

// Colour 15, solid fill in 15, solid normal line, default font horizontal at
// size 1, justification left and top, current position (0, 0).
constexpr Settings DEFAULTS = {15, 1, 15, 0, 1, 0xFFFF, 0, 0, 1, 0, 2, 0, 0};

extern Settings settings;
extern int last_result;  // what graphresult reports next

// Colour the fill draws with: pattern 0 fills with the background.
int fill_colour();

// While a text is drawn, the box of the pixels it lights (empty when
// x0 > x1), for the record of the screen's texts.
struct InkBox {
    bool tracking;
    long long x0, y0, x1, y1;
};
extern InkBox ink;

// Primitives; every one clips to the screen, whatever the coordinates, and
// marks video memory changed when it writes inside it; what they paint
// takes the texts it falls on out of the screen's text record.
void span(int y, long long x0, long long x1, int color);  // x0..x1 inclusive, either order
void plot(long long x, long long y, int color);
void line(long long x1, long long y1, long long x2, long long y2, int color, int thickness);

}  // namespace gfx
