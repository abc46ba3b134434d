// Writes the tool's JSON objects by hand: a handful of keys, no library needed.
#include "tools/solver/json.h"

#include <cstdio>

#include "tools/solver/utf8.h"

std::string json_string(std::string_view text) {
    std::string out = "\"";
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

std::string error_json(long line_number, std::string_view line, const std::string& error) {
    size_t shown = utf8_prefix(line, ECHOED_CHARS);
    std::string echo = json_string(line.substr(0, shown));
    if (shown < line.size()) echo.insert(echo.size() - 1, "...");
    return "{\"line\":" + std::to_string(line_number) + ",\"position\":" + echo +
           ",\"error\":" + json_string(error) + "}";
}
