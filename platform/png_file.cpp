// PNG files through libpng.
#include "platform/png_file.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>

#include "platform/pc.h"

namespace png_file {

namespace {

// libpng reports its errors through longjmp; the text is kept for why.
void on_error(png_structp png, png_const_charp message) {
    // The error pointer is the caller's why string, handed over in write(); the text is copied
    // before the jump.
    auto* why = static_cast<std::string*>(png_get_error_ptr(png));
    if (why) *why = message;
    // libpng does not allow an error handler to return, so this lands at the setjmp in write().
    png_longjmp(png, 1);
}

void on_warning(png_structp, png_const_charp) {}

using Body = std::function<void(png_structp, png_infop)>;

// Runs body between the header and the end into an open file and checks that
// everything reached it; the file stays open.
bool write(std::FILE* f, std::string& why, const Body& body) {
    // Emptied so that, after a failure, an empty string means no reason was given.
    why.clear();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &why, on_error, on_warning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        why = "out of memory";
        return false;
    }
    // Zeroed so that a value found after the jump comes from this write and not from an earlier
    // call.
    errno = 0;
    // Returns 0 at first and non-zero when on_error jumps back. The jump runs no destructors, so a
    // body should keep only plain locals.
    if (setjmp(png_jmpbuf(png))) {
        int err = errno;
        png_destroy_write_struct(&png, &info);
        // The system's text replaces libpng's more general message.
        if (err) why = std::strerror(err);
        if (why.empty()) why = "PNG encoding failed";
        return false;
    }
    png_init_io(png, f);
    body(png, info);
    png_destroy_write_struct(&png, &info);
    // Output sits in the stdio buffer, so a full disk may show only at this flush.
    if (std::fflush(f) != 0 || std::ferror(f)) {
        why = errno ? std::strerror(errno) : "write error";
        return false;
    }
    return true;
}

bool write(const std::string& path, std::string& why, const Body& body) {
    errno = 0;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        why = std::strerror(errno);
        return false;
    }
    bool ok = write(f, why, body);
    // Closes after a failed write too, but then keeps the first reason.
    if (std::fclose(f) != 0 && ok) {
        why = std::strerror(errno);
        ok = false;
    }
    return ok;
}

void screen(png_structp png, png_infop info) {
    png_set_IHDR(png, info, pc::SCREEN_W, pc::SCREEN_H, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color colours[16];
    for (int i = 0; i < 16; i++) {
        // The cast keeps the low byte: 0xAA5500 >> 8 is 0xAA55, which leaves green 0x55.
        colours[i].red = static_cast<png_byte>(pc::palette[i] >> 16);
        colours[i].green = static_cast<png_byte>(pc::palette[i] >> 8);
        colours[i].blue = static_cast<png_byte>(pc::palette[i]);
    }
    png_set_PLTE(png, info, colours, 16);
    png_write_info(png, info);
    // At bit depth 8 an index takes one byte, as in video memory, so rows go out unconverted.
    for (int y = 0; y < pc::SCREEN_H; y++) png_write_row(png, pc::video.pixels[y]);
    png_write_end(png, info);
}

}  // namespace

bool write_screen(const std::string& path, std::string& why) { return write(path, why, screen); }

bool write_screen(std::FILE* file, std::string& why) { return write(file, why, screen); }

bool write_rgba(const std::string& path, int width, int height, const uint8_t* rgba, std::string& why) {
    // Checked before the file is opened, so a refused picture does not truncate an existing file.
    if (width < 1 || height < 1 || !rgba) {
        why = "empty picture";
        return false;
    }
    return write(path, why, [&](png_structp png, png_infop info) {
        png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        // Widened before multiplying so large pictures do not overflow int; at width 256, row 2
        // starts at byte 2048.
        for (int y = 0; y < height; y++) png_write_row(png, rgba + static_cast<size_t>(y) * width * 4);
        png_write_end(png, info);
    });
}

}  // namespace png_file
