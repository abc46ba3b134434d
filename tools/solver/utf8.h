// Strict UTF-8 decoding of the tool's input lines.
//
// A well-formed sequence gives its code point. Anything else (a stray
// continuation byte, an overlong form, a surrogate, a code point above
// U+10FFFF, a lead byte C0, C1 or F5-FF, a sequence cut short) is invalid:
// each maximal piece of it counts as one character, U+FFFD, the way the
// Unicode standard recommends and most decoders (Python's among them) do.
#pragma once

#include <cstddef>
#include <string_view>

constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

struct utf8_char {
    char32_t code;  // the code point, or REPLACEMENT_CHARACTER
    size_t size;    // bytes taken, at least 1
    bool valid;
};

// The character that starts at byte i of s (i < s.size()).
utf8_char utf8_next(std::string_view s, size_t i);

// The number of characters in s, each invalid piece counting as one.
size_t utf8_count(std::string_view s);

// The bytes of s's first n characters (all of s when it has no more).
size_t utf8_prefix(std::string_view s, size_t n);
