// PNG files through libpng: video memory as an indexed 16-colour picture with
// the PC's palette, and RGBA pictures (the icon).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace png_file {

// Writes the 640 x 480 screen, one palette index a pixel, exactly as video
// memory holds it. On failure returns false with the reason in why (the
// system's error text where there is one); a partly written file may remain.
bool write_screen(const std::string& path, std::string& why);
// The same into a file open for writing, flushed but left open.
bool write_screen(std::FILE* file, std::string& why);

// Writes width x height pixels of four bytes each (red, green, blue, alpha),
// rows top to bottom.
bool write_rgba(const std::string& path, int width, int height, const uint8_t* rgba, std::string& why);

}  // namespace png_file
