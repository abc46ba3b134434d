// Writes the tool's JSON objects by hand: a handful of keys, no library needed.
#include "tools/solver/json.h"

#include <cstdio>

namespace {

// Length of the valid UTF-8 sequence starting at s[i], or 0 if there is none.
size_t utf8_length(const std::string& s, size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xc0) != 0x80) return 0;
    return n;
}

}  // namespace

std::string json_string(const std::string& text) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
            ++i;
        } else if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
            ++i;
        } else if (size_t n = utf8_length(text, i)) {
            out.append(text, i, n);
            i += n;
        } else {
            out += "\\ufffd";
            ++i;
        }
    }
    return out + "\"";
}

std::string report_json(const std::string& line, const position_report& r) {
    std::string j = "{\"position\":" + json_string(line);
    j += ",\"pegs\":" + std::to_string(r.pegs);
    j += ",\"solvable\":" + std::to_string(r.solvable);
    j += ",\"no_jump\":" + std::to_string(r.no_jump);
    j += ",\"hint\":";
    j += r.has_hint ? json_string(std::string(r.hint, 3)) : "null";
    j += ",\"sets\":" + std::to_string(r.sets);
    j += ",\"tally\":" + std::to_string(r.tally);
    j += ",\"solutions\":[";
    for (size_t s = 0; s < r.solutions.size(); ++s) {
        if (s) j += ',';
        j += '[';
        for (size_t z = 0; z < r.solutions[s].size(); ++z) {
            if (z) j += ',';
            j += '[';
            for (int k = 0; k < 6; ++k) {
                if (k) j += ',';
                j += std::to_string(r.solutions[s][z][k]);
            }
            j += ']';
        }
        j += ']';
    }
    j += "],\"exhaustive\":" + std::to_string(r.exhaustive);
    return j + "}";
}

std::string error_json(const std::string& line, const std::string& error) {
    return "{\"position\":" + json_string(line) + ",\"error\":" + json_string(error) + "}";
}
