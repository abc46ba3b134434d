// The page's "Save picture" PNG, read back with libpng: the same colour
// numbers and palette as went in, for flat screens and for noise.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/pc.h"
#include "platform/web/picture.h"

namespace {

struct Decoded {
    int width = 0, height = 0, bit_depth = 0, colour_type = 0;
    std::vector<png_color> palette;
    std::vector<uint8_t> pixels;
};

struct Reader {
    const std::vector<uint8_t>* data;
    size_t at;
};

void read_bytes(png_structp png, png_bytep out, png_size_t n) {
    auto* r = static_cast<Reader*>(png_get_io_ptr(png));
    if (r->at + n > r->data->size()) png_error(png, "read past the end");
    std::copy_n(r->data->data() + r->at, n, out);
    r->at += n;
}

// Decodes with libpng, which checks every chunk's CRC and the zlib data's
// Adler-32; false on any error.
bool decode(const std::vector<uint8_t>& file, Decoded& d) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    Reader reader{&file, 0};
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &reader, read_bytes);
    png_read_info(png, info);
    d.width = static_cast<int>(png_get_image_width(png, info));
    d.height = static_cast<int>(png_get_image_height(png, info));
    d.bit_depth = png_get_bit_depth(png, info);
    d.colour_type = png_get_color_type(png, info);
    png_colorp colours = nullptr;
    int n = 0;
    png_get_PLTE(png, info, &colours, &n);
    d.palette.assign(colours, colours + n);
    d.pixels.resize(static_cast<size_t>(d.width) * static_cast<size_t>(d.height));
    for (int y = 0; y < d.height; y++)
        png_read_row(png, d.pixels.data() + static_cast<size_t>(y) * d.width, nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

void expect_round_trip(const std::vector<uint8_t>& pixels, int w, int h) {
    std::vector<uint8_t> file = web::indexed_png(pixels.data(), w, h, pc::palette);
    Decoded d;
    ASSERT_TRUE(decode(file, d));
    EXPECT_EQ(d.width, w);
    EXPECT_EQ(d.height, h);
    EXPECT_EQ(d.bit_depth, 8);
    EXPECT_EQ(d.colour_type, PNG_COLOR_TYPE_PALETTE);
    ASSERT_EQ(d.palette.size(), 16u);
    for (int i = 0; i < 16; i++) {
        uint32_t c =
            static_cast<uint32_t>(d.palette[i].red) << 16 | d.palette[i].green << 8 | d.palette[i].blue;
        EXPECT_EQ(c, pc::palette[i]) << "colour " << i;
    }
    EXPECT_EQ(d.pixels, pixels);
}

TEST(SavePicture, FlatScreensAreSmallAndExact) {
    const int W = pc::SCREEN_W, H = pc::SCREEN_H;
    std::vector<uint8_t> pixels(W * H, 0);
    expect_round_trip(pixels, W, H);
    // A board-like screen: a blue block, a white line, a lone pixel at the
    // end of the last row.
    for (int y = 100; y < 400; y++)
        for (int x = 150; x < 490; x++) pixels[y * W + x] = 1;
    for (int x = 0; x < W; x++) pixels[45 * W + x] = 15;
    pixels[W * H - 1] = 12;
    expect_round_trip(pixels, W, H);
    EXPECT_LT(web::indexed_png(pixels.data(), W, H, pc::palette).size(), 20000u);
}

TEST(SavePicture, NoiseAndOddSizes) {
    std::mt19937 random(7);
    for (auto [w, h] : {std::pair{640, 480}, std::pair{1, 1}, std::pair{3, 700}, std::pair{300, 2}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        std::vector<uint8_t> pixels(static_cast<size_t>(w) * h);
        // Noise, with runs of every length up to beyond the longest match.
        for (size_t i = 0; i < pixels.size();) {
            uint8_t c = static_cast<uint8_t>(random() % 16);
            size_t run = random() % 4 == 0 ? random() % 300 : 1;
            for (size_t k = 0; k < run && i < pixels.size(); k++) pixels[i++] = c;
        }
        expect_round_trip(pixels, w, h);
    }
}

}  // namespace
