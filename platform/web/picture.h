// The screen as an indexed PNG file in memory, for the page's "Save picture"
// button. Needs neither Emscripten nor a PNG library (the web build has no
// libpng), so it builds and is tested natively too.
#pragma once

#include <cstdint>
#include <vector>

namespace web {

// A w x h picture of colour numbers 0..15 (row after row) as an 8-bit
// indexed PNG whose 16-entry palette is colours (0xRRGGBB). The data is
// deflated with the fixed codes, runs and repeats of the row above taken
// as back-references; a game screen of flat colours comes to a few KB.
std::vector<uint8_t> indexed_png(const uint8_t* pixels, int w, int h, const uint32_t colours[16]);

}  // namespace web
