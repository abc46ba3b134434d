// What the screen says and offers, as JSON for the page.
#include "screen_json.h"

#include <cstdio>

#include "platform/offer.h"
#include "platform/screen_lines.h"
#include "platform/screen_text.h"

namespace web {

namespace {

// A JSON string of UTF-8 text.
void quote(std::string& out, const char* text) {
    out += '"';
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; p++) {
        // Read as unsigned, the bytes of a multi-byte UTF-8 character are 0x80 or more, so they
        // miss the control-character test and are copied unchanged.
        unsigned char c = *p;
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

// Writes its own leading comma, so the object must already hold a member; name goes in as it is
// and must need no escaping.
void field(std::string& out, const char* name, const char* text) {
    out += ",\"";
    out += name;
    out += "\":";
    quote(out, text);
}

// A null table still gives an empty array, so the key is present in every object.
void commands(std::string& out, const offer::Table* t) {
    out += ",\"commands\":[";
    for (int i = 0; t && i < t->count; i++) {
        const offer::Command& c = t->commands[i];
        if (i) out += ',';
        out += "{\"key\":";
        quote(out, c.key);
        if (c.keypad) out += ",\"keypad\":true";
        out += ",\"label\":";
        quote(out, c.label);
        out += '}';
    }
    out += ']';
}

void record(std::string& out) {
    out += ",\"texts\":[";
    for (int i = 0; i < screen_text::count(); i++) {
        const screen_text::Text& t = screen_text::at(i);
        if (i) out += ',';
        out += "{\"text\":";
        quote(out, screen_text::readable(t.text).c_str());
        out += ",\"x\":" + std::to_string(t.cell.x0) + ",\"y\":" + std::to_string(t.cell.y0) + "}";
    }
    out += ']';
    field(out, "board", screen_text::description());
}

}  // namespace

std::string screen_json(bool ended) {
    // Kept between calls and passed to read again by each, so two calls must not overlap; the
    // returned string holds its own copy of the text.
    static screen_lines::Reading reading;
    screen_lines::read(reading);
    // Once ended, the null table leaves offer and tap empty and commands an empty array, even if a
    // wait is still open.
    const offer::Table* t = ended ? nullptr : offer::open();
    std::string out = "{\"lines\":[";
    for (int i = 0; i < reading.count; i++) {
        if (i) out += ',';
        quote(out, reading.lines[i]);
    }
    out += ']';
    field(out, "prompt", reading.prompt);
    field(out, "status", reading.status);
    field(out, "offer", t ? t->kind : "");
    field(out, "tap", t ? t->tap : "");
    commands(out, t);
    out += ended ? ",\"ended\":true" : ",\"ended\":false";
    record(out);
    out += '}';
    return out;
}

}  // namespace web
