// Strict UTF-8 decoding, after the table of well-formed byte sequences.
#include "tools/solver/utf8.h"

namespace {

// The range a sequence's second byte must lie in, which depends on its lead
// byte: that is where overlong forms, surrogates and code points above
// U+10FFFF are excluded. Later bytes are any continuation byte.
struct lead_rule {
    size_t size;  // 0: not a lead byte
    unsigned char second_lo, second_hi;
};

lead_rule rule_for(unsigned char c) {
    if (c < 0x80) return {1, 0, 0};
    if (c < 0xC2) return {0, 0, 0};  // continuation byte, or overlong C0/C1
    if (c < 0xE0) return {2, 0x80, 0xBF};
    if (c == 0xE0) return {3, 0xA0, 0xBF};
    if (c == 0xED) return {3, 0x80, 0x9F};  // not U+D800-U+DFFF
    if (c < 0xF0) return {3, 0x80, 0xBF};
    if (c == 0xF0) return {4, 0x90, 0xBF};
    if (c < 0xF4) return {4, 0x80, 0xBF};
    if (c == 0xF4) return {4, 0x80, 0x8F};  // not above U+10FFFF
    return {0, 0, 0};
}

}  // namespace

utf8_char utf8_next(std::string_view s, size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    lead_rule r = rule_for(c);
    if (r.size == 1) return {c, 1, true};
    if (r.size == 0) return {REPLACEMENT_CHARACTER, 1, false};
    char32_t code = c & (0xFF >> (r.size + 1));
    for (size_t k = 1; k < r.size; ++k) {
        if (i + k >= s.size()) return {REPLACEMENT_CHARACTER, k, false};
        unsigned char b = static_cast<unsigned char>(s[i + k]);
        unsigned char lo = k == 1 ? r.second_lo : 0x80, hi = k == 1 ? r.second_hi : 0xBF;
        if (b < lo || b > hi) return {REPLACEMENT_CHARACTER, k, false};
        code = (code << 6) | (b & 0x3F);
    }
    return {code, r.size, true};
}

size_t utf8_count(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); i += utf8_next(s, i).size) ++n;
    return n;
}

size_t utf8_prefix(std::string_view s, size_t n) {
    size_t i = 0;
    for (; i < s.size() && n > 0; --n) i += utf8_next(s, i).size;
    return i;
}
