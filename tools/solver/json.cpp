// Writes the tool's JSON objects by hand: a handful of keys, no library needed.
#include "tools/solver/json.h"

#include <charconv>
#include <cstdio>

#include "tools/solver/utf8.h"

namespace {

void append_string(std::string& out, std::string_view text) {
    out += '"';
    for (size_t i = 0; i < text.size();) {
        utf8_char c = utf8_next(text, i);
        if (c.code == '"' || c.code == '\\') {
            out += '\\';
            out += static_cast<char>(c.code);
        } else if (c.code < 0x20 || c.code == 0x7f) {
            // Six characters and the terminating NUL fit: codes here are at most 0x7f, so four hex
            // digits are enough.
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c.code));
            out += buf;
        } else if (c.valid) {
            // The original bytes go out unescaped, since JSON allows raw UTF-8 inside a string.
            out.append(text, i, c.size);
        } else {
            out += "\\ufffd";
        }
        i += c.size;
    }
    out += '"';
}

// With a 32-bit int the longest value, -2147483648, takes 11 characters, so to_chars cannot run
// out of room. It writes no NUL, hence the append up to its end pointer.
void append_int(std::string& out, int value) {
    char digits[12];
    auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

}  // namespace

std::string json_string(std::string_view text) {
    std::string out;
    append_string(out, text);
    return out;
}

void append_report_json(std::string& j, std::string_view line, const position_report& r) {
    j += "{\"position\":";
    append_string(j, line);
    j += ",\"pegs\":";
    append_int(j, r.pegs);
    j += ",\"solvable\":";
    append_int(j, r.solvable);
    j += ",\"no_jump\":";
    append_int(j, r.no_jump);
    j += ",\"hint\":";
    // The three hint characters have no NUL after them, so the view needs its explicit length.
    if (r.has_hint)
        append_string(j, std::string_view(r.hint, 3));
    else
        j += "null";
    j += ",\"sets\":";
    append_int(j, r.sets);
    j += ",\"tally\":";
    append_int(j, r.tally);
    j += ",\"solutions\":[";
    for (size_t s = 0; s < r.solutions.size(); ++s) {
        if (s) j += ',';
        j += '[';
        for (size_t z = 0; z < r.solutions[s].size(); ++z) {
            if (z) j += ',';
            // Every number of a jump is a single digit (columns 0..8, rows 0..4).
            char jump[13] = {'[', 0, ',', 0, ',', 0, ',', 0, ',', 0, ',', 0, ']'};
            const jump_cells& cells = r.solutions[s][z];
            // Fast path: a jump of single digits is always 13 bytes, with number k at index 1 + 2k
            // (1, 3, up to 11), so one append writes it whole. If a number falls outside 0..9 the
            // buffer is dropped and the jump is written number by number below.
            bool digits = true;
            for (int k = 0; k < 6; ++k) {
                digits = digits && cells[k] >= 0 && cells[k] <= 9;
                jump[1 + 2 * k] = static_cast<char>('0' + cells[k]);
            }
            if (digits) {
                j.append(jump, sizeof jump);
                continue;
            }
            j += '[';
            for (int k = 0; k < 6; ++k) {
                if (k) j += ',';
                append_int(j, cells[k]);
            }
            j += ']';
        }
        j += ']';
    }
    j += "],\"exhaustive\":";
    append_int(j, r.exhaustive);
    j += '}';
}

std::string report_json(const std::string& line, const position_report& r) {
    std::string j;
    append_report_json(j, line, r);
    return j;
}

std::string error_json(long line_number, std::string_view line, const std::string& error) {
    size_t shown = utf8_prefix(line, ECHOED_CHARS);
    std::string echo = json_string(line.substr(0, shown));
    // The dots go in before the closing quote, so they stay inside the JSON string: 40 x's are
    // echoed as 32 x's and "...". Cutting before escaping keeps an escape sequence from being
    // split.
    if (shown < line.size()) echo.insert(echo.size() - 1, "...");
    return "{\"line\":" + std::to_string(line_number) + ",\"position\":" + echo +
           ",\"error\":" + json_string(error) + "}";
}
