// The screen's text record as JSON for the page.
#include "screen_json.h"

#include <cstdio>

#include "platform/screen_text.h"

namespace web {

namespace {

// A JSON string of UTF-8 text.
void quote(std::string& out, const std::string& text) {
    out += '"';
    // unsigned matters: as signed chars, the UTF-8 bytes from 0x80 up would be negative and pass
    // the test for control characters below 0x20.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
}

}  // namespace

std::string screen_json() {
    std::string out = "{\"texts\":[";
    for (int i = 0; i < screen_text::count(); i++) {
        const screen_text::Text& t = screen_text::at(i);
        // The comma goes before every text but the first, so an empty record gives a valid empty
        // array.
        if (i) out += ',';
        out += "{\"text\":";
        quote(out, screen_text::readable(t.text));
        out += ",\"x\":" + std::to_string(t.cell.x0) + ",\"y\":" + std::to_string(t.cell.y0) + "}";
    }
    out += "],\"board\":";
    quote(out, screen_text::description());
    out += "}";
    return out;
}

}  // namespace web
