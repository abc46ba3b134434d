// Video memory to an indexed PNG file, through libpng.
#include <png.h>

#include <cstdio>

#include "platform/pc.h"
#include "script_host.h"

namespace script {

bool save_png(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, pc::SCREEN_W, pc::SCREEN_H, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color colours[16];
    for (int i = 0; i < 16; i++) {
        colours[i].red = static_cast<png_byte>(pc::palette[i] >> 16);
        colours[i].green = static_cast<png_byte>(pc::palette[i] >> 8);
        colours[i].blue = static_cast<png_byte>(pc::palette[i]);
    }
    png_set_PLTE(png, info, colours, 16);
    png_write_info(png, info);
    for (int y = 0; y < pc::SCREEN_H; y++) png_write_row(png, pc::video.pixels[y]);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

}  // namespace script
