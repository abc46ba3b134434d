// Build-time converter: an 8 x 8 PC console font (PSF 1 or 2, optionally
// gzipped) to the C++ source of the bitmap font compiled into the game.
//
// Usage: zarnel_font_psf <font.psf[.gz]> <output.cpp>
// Glyphs are chosen through the font's Unicode table so that the output is in
// ISO 8859-1 order whatever order the console font keeps them in; byte values
// the font has no glyph for (the control codes) are left blank.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

bool read_all(const char* path, std::vector<uint8_t>& out) {
    gzFile f = gzopen(path, "rb");  // reads plain files as they are
    if (!f) return false;
    uint8_t buf[4096];
    int n;
    while ((n = gzread(f, buf, sizeof buf)) > 0) out.insert(out.end(), buf, buf + n);
    gzclose(f);
    return n == 0;
}

struct Font {
    int glyphs = 0, height = 0, width = 0, bytes_per_glyph = 0;
    size_t data = 0;                           // offset of the first glyph
    std::vector<std::vector<uint32_t>> codes;  // code points of each glyph
};

uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// One UTF-8 code point from the PSF 2 table; advances at.
uint32_t utf8(const std::vector<uint8_t>& b, size_t& at) {
    uint32_t c = b[at++];
    int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (more) c &= 0x3F >> more;
    while (more-- > 0 && at < b.size()) c = c << 6 | (b[at++] & 0x3F);
    return c;
}

bool parse(const std::vector<uint8_t>& b, Font& f, std::string& why) {
    size_t table = 0;
    bool has_table = false;
    if (b.size() >= 4 && b[0] == 0x36 && b[1] == 0x04) {
        f.glyphs = (b[2] & 1) ? 512 : 256;
        f.height = f.bytes_per_glyph = b[3];
        f.width = 8;
        f.data = 4;
        has_table = b[2] & 2;
        table = f.data + static_cast<size_t>(f.glyphs) * f.bytes_per_glyph;
        if (b.size() < table) return why = "truncated PSF 1 font", false;
        f.codes.resize(f.glyphs);
        for (int g = 0; has_table && g < f.glyphs && table + 1 < b.size();) {
            uint32_t c = b[table] | b[table + 1] << 8;
            table += 2;
            if (c == 0xFFFF)
                g++;
            else if (c != 0xFFFE)
                f.codes[g].push_back(c);
        }
    } else if (b.size() >= 32 && le32(b, 0) == 0x864AB572) {
        f.data = le32(b, 8);
        has_table = le32(b, 12) & 1;
        f.glyphs = static_cast<int>(le32(b, 16));
        f.bytes_per_glyph = static_cast<int>(le32(b, 20));
        f.height = static_cast<int>(le32(b, 24));
        f.width = static_cast<int>(le32(b, 28));
        table = f.data + static_cast<size_t>(f.glyphs) * f.bytes_per_glyph;
        if (b.size() < table) return why = "truncated PSF 2 font", false;
        f.codes.resize(f.glyphs);
        for (int g = 0; has_table && g < f.glyphs && table < b.size();) {
            if (b[table] == 0xFF) {
                g++;
                table++;
            } else if (b[table] == 0xFE)
                table++;
            else
                f.codes[g].push_back(utf8(b, table));
        }
    } else {
        return why = "not a PSF console font", false;
    }
    if (f.width != 8 || f.height != 8) return why = "not an 8 x 8 font", false;
    if (!has_table) {  // no table: take the glyph order as the code order
        for (int g = 0; g < f.glyphs; g++) f.codes[g].push_back(static_cast<uint32_t>(g));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <font.psf[.gz]> <output.cpp>\n", argv[0]);
        return 2;
    }
    std::vector<uint8_t> bytes;
    Font font;
    std::string why;
    if (!read_all(argv[1], bytes)) why = "cannot read the file";
    if (why.empty()) parse(bytes, font, why);
    if (!why.empty()) {
        std::fprintf(stderr, "%s: %s\n", argv[1], why.c_str());
        return 1;
    }

    int glyph_of[256];
    for (int& g : glyph_of) g = -1;
    for (int g = font.glyphs - 1; g >= 0; g--) {  // the first glyph listing a code wins
        for (uint32_t c : font.codes[g]) {
            if (c < 256) glyph_of[c] = g;
        }
    }
    if (glyph_of['A'] < 0) {
        std::fprintf(stderr, "%s: the font has no Latin letters\n", argv[1]);
        return 1;
    }

    FILE* out = std::fopen(argv[2], "w");
    if (!out) {
        std::perror(argv[2]);
        return 1;
    }
    const char* base = argv[1];
    for (const char* p = argv[1]; *p; p++) {
        if (*p == '/') base = p + 1;
    }
    std::fprintf(out, "// The 8 x 8 bitmap font, generated from %s by zarnel_font_psf. Do not edit.\n", base);
    std::fprintf(out, "#include \"graphics/fonts.h\"\n\nnamespace fonts {\n\n");
    std::fprintf(out, "const uint8_t bitmap8x8[256][BITMAP_SIZE] = {\n");
    for (int c = 0; c < 256; c++) {
        std::fprintf(out, "    {");
        for (int row = 0; row < 8; row++) {
            unsigned bits =
                glyph_of[c] < 0
                    ? 0
                    : bytes[font.data + static_cast<size_t>(glyph_of[c]) * font.bytes_per_glyph + row];
            std::fprintf(out, "0x%02X%s", bits, row < 7 ? ", " : "");
        }
        std::fprintf(out, "},  // %d\n", c);
    }
    std::fprintf(out, "};\n\n}  // namespace fonts\n");
    return std::fclose(out) == 0 ? 0 : 1;
}
