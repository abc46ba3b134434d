// Reads back a picture the game saved: an indexed 640 x 480 PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct indexed_png {
    int width = 0, height = 0;
    bool indexed = false;           // colour type palette, 8 bits a pixel
    std::vector<uint32_t> palette;  // 0xRRGGBB
    std::vector<uint8_t> pixels;    // width * height palette indices; empty unless indexed
};

// False when the file is missing or no PNG libpng can read.
bool read_png(const std::string& path, indexed_png& out);
