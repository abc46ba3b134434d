// Reads back a picture the game saved, through libpng.
#include "png_read.h"

#include <png.h>

#include <cstdio>

// Fills out as it goes, so after a false return it may hold a partial picture; a PNG that isn't
// 8-bit palette still returns true, with pixels empty.
bool read_png(const std::string& path, indexed_png& out) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // With no error callbacks given, libpng reports a failure in the calls below by jumping back
    // here, so this one branch frees everything; f, png and info must be set before it.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    out.width = static_cast<int>(png_get_image_width(png, info));
    out.height = static_cast<int>(png_get_image_height(png, info));
    out.indexed =
        png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE && png_get_bit_depth(png, info) == 8;
    png_colorp colours = nullptr;
    int n = 0;
    out.palette.clear();
    if (png_get_PLTE(png, info, &colours, &n))
        for (int i = 0; i < n; i++)
            out.palette.push_back(uint32_t(colours[i].red) << 16 | uint32_t(colours[i].green) << 8 |
                                  colours[i].blue);
    out.pixels.clear();
    if (out.indexed) {
        // Sized before the reads because libpng writes each row straight in, one byte a pixel: at
        // width 640, row 2 starts at 1280.
        out.pixels.assign(static_cast<size_t>(out.width) * out.height, 0);
        for (int y = 0; y < out.height; y++)
            png_read_row(png, &out.pixels[static_cast<size_t>(y) * out.width], nullptr);
        png_read_end(png, nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return true;
}
