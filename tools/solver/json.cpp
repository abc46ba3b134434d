// Writes the tool's JSON objects by hand: a handful of keys, no library needed.
#include "tools/solver/json.h"

#include <charconv>
#include <cstdio>
#include <cstring>

#include "state/game_state.h"
#include "tools/solver/utf8.h"

namespace {

// Printable ASCII other than the quote and the backslash stands as it is.
bool needs_no_escape(std::string_view text) {
    for (char c : text)
        if (c < 0x20 || c >= 0x7f || c == '"' || c == '\\') return false;
    return true;
}

void append_string(std::string& out, std::string_view text) {
    out += '"';
    if (needs_no_escape(text)) {
        out += text;
        out += '"';
        return;
    }
    for (size_t i = 0; i < text.size();) {
        utf8_char c = utf8_next(text, i);
        if (c.code == '"' || c.code == '\\') {
            out += '\\';
            out += static_cast<char>(c.code);
        } else if (c.code < 0x20 || c.code == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c.code));
            out += buf;
        } else if (c.valid) {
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

// A set whose numbers are not all single digits, number by number.
void append_set_in_full(std::string& out, const jump_cells* jumps, int count) {
    out += '[';
    for (int z = 0; z < count; ++z) {
        if (z) out += ',';
        out += '[';
        for (int k = 0; k < 6; ++k) {
            if (k) out += ',';
            append_int(out, jumps[z][k]);
        }
        out += ']';
    }
    out += ']';
}

// One stored solution, [[fromx,fromy,jx,jy,tox,toy],...], written in one
// piece: it makes up most of the output.
void append_set(std::string& out, const jump_cells* jumps, int count) {
    // Every number of a jump on the grid is a single digit (columns 0..8,
    // rows 0..4), so each jump is this pattern with its six digits put in.
    static constexpr char pattern[] = "[0,0,0,0,0,0],";
    constexpr size_t JUMP = sizeof pattern - 1;
    char text[2 + STACK_SIZE * JUMP];
    if (count > STACK_SIZE) return append_set_in_full(out, jumps, count);
    char* at = text;
    *at++ = '[';
    for (int z = 0; z < count; ++z) {
        std::memcpy(at, pattern, JUMP);
        bool wide = false;
        for (int k = 0; k < 6; ++k) {
            wide |= static_cast<unsigned>(jumps[z][k]) > 9;
            at[1 + 2 * k] = static_cast<char>('0' + jumps[z][k]);
        }
        if (wide) return append_set_in_full(out, jumps, count);
        at += JUMP;
    }
    if (count) --at;  // the last jump's comma
    *at++ = ']';
    out.append(text, static_cast<size_t>(at - text));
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
    if (r.has_hint)
        append_string(j, std::string_view(r.hint, 3));
    else
        j += "null";
    j += ",\"sets\":";
    append_int(j, r.sets);
    j += ",\"tally\":";
    append_int(j, r.tally);
    j += ",\"solutions\":[";
    for (int s = 0; s < r.sets; ++s) {
        if (s) j += ',';
        append_set(j, r.solutions.data() + static_cast<size_t>(s * r.tally), r.tally);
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
