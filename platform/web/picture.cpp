// An indexed PNG written by hand: signature, IHDR, PLTE, one IDAT of zlib
// data and IEND.
#include "picture.h"

#include <algorithm>
#include <array>

namespace web {

namespace {

// Builds a whole PNG in memory. indexed_png lays the pixels out as rows, zlib compresses them, and
// chunk frames each part with its length and CRC. Inside zlib, symbol and match choose the codes
// and Bits packs them into bytes, so the order of the calls is the order of the bits in the file.
// The two checksums cover different things: crc32 the chunk as stored, adler32 the bytes before
// compression.
uint32_t crc32(const uint8_t* p, size_t n, uint32_t crc = 0) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; i++) {
            uint32_t c = i;
            for (int k = 0; k < 8; k++) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < n; i++) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

uint32_t adler32(const std::vector<uint8_t>& data) {
    uint32_t a = 1, b = 0;
    for (uint8_t v : data) {
        // Reducing at each byte keeps both sums below 65521, so each fits its 16-bit half of the
        // result.
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    // The CRC covers type and data but not the length, so it starts here.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc32(out.data() + start, out.size() - start));
}

// Deflate's bit stream: values least significant bit first, Huffman codes
// most significant bit first.
class Bits {
   public:
    explicit Bits(std::vector<uint8_t>& out) : out_(out) {}
    // value must fit in n bits, or its upper bits would spill into the next field. At most 7 bits
    // are left between calls, so even 13 extra distance bits need only 20 of the 32 in acc_.
    void put(uint32_t value, int n) {
        acc_ |= value << used_;
        used_ += n;
        while (used_ >= 8) {
            out_.push_back(static_cast<uint8_t>(acc_));
            acc_ >>= 8;
            used_ -= 8;
        }
    }
    void code(uint32_t code, int n) {
        uint32_t reversed = 0;
        // Bit i moves to n - 1 - i: 0x30 in 8 bits becomes 0x0C, and put then sends its top bit
        // first.
        for (int i = 0; i < n; i++) reversed |= (code >> i & 1) << (n - 1 - i);
        put(reversed, n);
    }
    void flush() {
        if (used_ > 0) out_.push_back(static_cast<uint8_t>(acc_));
        acc_ = 0;
        used_ = 0;
    }

   private:
    std::vector<uint8_t>& out_;
    uint32_t acc_ = 0;
    int used_ = 0;
};

// The fixed literal/length code of symbol s (0..287).
void symbol(Bits& bits, int s) {
    if (s < 144)
        bits.code(0x30 + s, 8);
    else if (s < 256)
        bits.code(0x190 + s - 144, 9);
    else if (s < 280)
        bits.code(s - 256, 7);
    else
        bits.code(0xC0 + s - 280, 8);
}

constexpr int LENGTH_BASE[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int LENGTH_EXTRA[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int DIST_BASE[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                               33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                               1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int DIST_EXTRA[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Takes lengths 3 to 258 and distances from 1. Length 100 at distance 641 gives l = 22 (base 99),
// so symbol 279 and 1 in 4 extra bits, then d = 18 (base 513), so code 18 and 128 in 8 extra bits.
void match(Bits& bits, int length, int distance) {
    int l = 28;
    while (LENGTH_BASE[l] > length) l--;
    symbol(bits, 257 + l);
    bits.put(length - LENGTH_BASE[l], LENGTH_EXTRA[l]);
    int d = 29;
    while (DIST_BASE[d] > distance) d--;
    bits.code(d, 5);
    bits.put(distance - DIST_BASE[d], DIST_EXTRA[d]);
}

// zlib data of raw, one block with the fixed codes. At each byte the longer
// of two back-references is taken: the run of the byte before (distance 1)
// and the same bytes one row up (distance stride).
std::vector<uint8_t> zlib(const std::vector<uint8_t>& raw, int stride) {
    std::vector<uint8_t> out{0x78, 0x01};
    Bits bits(out);
    bits.put(1, 1);  // the last block
    bits.put(1, 2);  // fixed codes
    const size_t n = raw.size();
    auto length_at = [&](size_t i, size_t distance) {
        // The first row has nothing above it, and the first byte nothing before it.
        if (distance > i) return 0;
        // len may pass distance: a run at distance 1 copies bytes the reader has only just
        // written. 258 is the longest match deflate can code.
        size_t len = 0;
        while (len < 258 && i + len < n && raw[i + len] == raw[i + len - distance]) len++;
        return static_cast<int>(len);
    };
    for (size_t i = 0; i < n;) {
        int run = length_at(i, 1);
        // Deflate reaches back 32768 bytes at most, so wider rows use runs alone.
        int above = stride <= 32768 ? length_at(i, static_cast<size_t>(stride)) : 0;
        int best = std::max(run, above);
        // Deflate has no code for a match shorter than 3.
        if (best >= 3) {
            match(bits, best, above >= run ? stride : 1);
            i += static_cast<size_t>(best);
        } else {
            symbol(bits, raw[i]);
            i++;
        }
    }
    symbol(bits, 256);
    // put32 appends to out directly, so the last partial byte must be there before the checksum.
    bits.flush();
    put32(out, adler32(raw));
    return out;
}

}  // namespace

std::vector<uint8_t> indexed_png(const uint8_t* pixels, int w, int h, const uint32_t colours[16]) {
    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    put32(header, static_cast<uint32_t>(w));
    put32(header, static_cast<uint32_t>(h));
    header.insert(header.end(), {8, 3, 0, 0, 0});  // 8 bits, palette, deflate, no filter, no interlace
    chunk(png, "IHDR", header);
    std::vector<uint8_t> palette;
    for (int i = 0; i < 16; i++)
        for (int shift = 16; shift >= 0; shift -= 8)
            palette.push_back(static_cast<uint8_t>(colours[i] >> shift));
    chunk(png, "PLTE", palette);
    // Every row with filter type 0 (none), colour numbers as they are.
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(w + 1) * static_cast<size_t>(h));
    for (int y = 0; y < h; y++) {
        // This filter byte makes each row w + 1 bytes long, hence the stride given to zlib.
        raw.push_back(0);
        for (int x = 0; x < w; x++)
            raw.push_back(pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] &
                          15);
    }
    chunk(png, "IDAT", zlib(raw, w + 1));
    chunk(png, "IEND", {});
    return png;
}

}  // namespace web
