// The two fonts compiled into the program: their data is generated at build
// time by the converters in tools/fonts/ from Debian's font packages.
#pragma once

#include <cstdint>

namespace fonts {

// Font 0: 8 x 8 bitmap glyphs for the 256 byte values (ISO 8859-1 order),
// rows top to bottom, bit 7 the leftmost pixel.
constexpr int BITMAP_SIZE = 8;
extern const uint8_t bitmap8x8[256][BITMAP_SIZE];

// Font 10: stroked glyphs for the printable ASCII characters, as polylines in
// font units (x to the right of the glyph's origin, y up from the baseline).
struct StrokePoint {
    int8_t x, y;
};
constexpr int8_t PEN_UP = -128;  // a point with x == PEN_UP ends one stroke

struct StrokeGlyph {
    uint8_t advance;  // pen movement to the next glyph, in font units
    uint16_t first;   // index of the glyph's first point in stroke_points
    uint16_t count;   // points, pen-up markers included
};

constexpr int STROKE_FIRST = 32, STROKE_LAST = 126;
extern const StrokeGlyph stroke_glyphs[STROKE_LAST - STROKE_FIRST + 1];
extern const StrokePoint stroke_points[];

// Vertical extent of the whole face, in font units: the top of the tallest
// glyph and the bottom of the deepest (negative).
extern const int stroke_top;
extern const int stroke_bottom;
extern const char stroke_face[];  // the Hershey face the data came from

}  // namespace fonts
