// The program's icon: a peg standing in its hole on the blue triangle, drawn
// with the game's own graphics operations and averaged down to icon sizes.
#pragma once

#include <cstdint>
#include <vector>

namespace icon {

// The sizes the desktop's icon theme gets.
constexpr int THEME_SIZES[] = {16, 32, 48, 64, 128, 256};
// The side of the square the icon is drawn in; larger sizes are enlarged.
constexpr int DRAWN_SIZE = 480;
constexpr int MAX_SIZE = 1024;

// size x size pixels, rows top to bottom, four bytes a pixel in the order
// red, green, blue, alpha (straight alpha, not premultiplied); transparent
// around the drawing. Each pixel is the average of the drawn pixels it
// covers. Empty for a size outside 1..MAX_SIZE.
//
// The drawing uses video memory and the drawing settings as its canvas and
// puts both back before it returns, so it may be called at any time, with a
// display open or not.
std::vector<uint8_t> render(int size);

// The icon for a launcher that cuts its own shape (a circle, a rounded
// square): opaque black to the edges, the drawing inside the central circle
// of 80 % of the side that every such shape keeps (the triangle's corners
// on it). Empty for a size outside 1..MAX_SIZE.
std::vector<uint8_t> render_maskable(int size);

}  // namespace icon
