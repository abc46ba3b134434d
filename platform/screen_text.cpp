// The record of the screen's texts, in reading order.
#include "screen_text.h"

#include <cstring>

namespace screen_text {

namespace detail {
// A byte is enough, as at most MAX_TEXTS (64) boxes can cover a row.
uint8_t row_texts[ROWS];
// The right edge lies left of column 0, so painted() turns away any span on the screen while
// nothing is recorded.
Box reach = {0, 0, -1, -1};
}  // namespace detail

using detail::reach;

namespace {

// Sorted by before(); only the first `shown` entries count, and the rest may hold old data.
Text texts[MAX_TEXTS];
char words[MAX_DESCRIPTION + 1];
uint32_t changes = 0;
uint32_t serials = 0;
uint32_t cleared = 0;
int shown = 0;  // texts recorded
// The marking being drawn in.
Role marking_role = Role::Text;
const char* marking_words = nullptr;
uint32_t marking_group = 0;
uint32_t groups = 0;

// Edges are included: columns 0..7 and 7..14 meet, 0..7 and 8..14 do not.
bool meet(const Box& a, const Box& b) { return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1; }

bool before(const Box& a, const Box& b) { return a.y0 != b.y0 ? a.y0 < b.y0 : a.x0 < b.x0; }

// Worked out afresh from every box, since taking a text out can shrink the union.
void find_reach() {
    reach = Box{0, 0, -1, -1};
    for (int i = 0; i < shown; i++) {
        const Box& b = texts[i].ink;
        if (i == 0) {
            reach = b;
            continue;
        }
        if (b.x0 < reach.x0) reach.x0 = b.x0;
        if (b.y0 < reach.y0) reach.y0 = b.y0;
        if (b.x1 > reach.x1) reach.x1 = b.x1;
        if (b.y1 > reach.y1) reach.y1 = b.y1;
    }
}

// Ink boxes lie on the screen: they are made of pixels drawn there.
void count_rows(const Box& b, int add) {
    for (int y = b.y0 < 0 ? 0 : b.y0; y <= b.y1 && y < detail::ROWS; y++)
        detail::row_texts[y] = static_cast<uint8_t>(detail::row_texts[y] + add);
}

// The rows are uncounted first, while the entry still holds its ink box; the move then overwrites
// it. reach is left as it was, so the caller must run find_reach() afterwards.
void take_out(int i) {
    count_rows(texts[i].ink, -1);
    std::memmove(&texts[i], &texts[i + 1], sizeof(Text) * static_cast<size_t>(shown - i - 1));
    shown--;
    changes++;
}

// The oldest text is the one most likely drawn over by now.
int oldest() {
    // A difference above 0x80000000 means texts[i] was drawn earlier, which holds across a wrap of
    // the serials. Needs at least one text.
    int o = 0;
    for (int i = 1; i < shown; i++)
        if (texts[i].serial - texts[o].serial > 0x80000000u) o = i;
    return o;
}

}  // namespace

Marking::Marking(Role role, const char* words) {
    marking_role = role;
    marking_words = words;
    // Counted up before use, so the first marking gets 1 and 0 stays free for unmarked texts.
    marking_group = ++groups;
}

Marking::~Marking() {
    // Goes back to plain text, not to an enclosing marking's values, which is why markings must
    // not nest.
    marking_role = Role::Text;
    marking_words = nullptr;
    marking_group = 0;
}

void clear() {
    // Counted even when the record is already empty, whereas version() then stays the same.
    cleared++;
    if (shown == 0 && words[0] == '\0') return;
    shown = 0;
    words[0] = '\0';
    reach = Box{0, 0, -1, -1};
    std::memset(detail::row_texts, 0, sizeof detail::row_texts);
    changes++;
}

void drawn(const char* text, const Box& cell, const Box& ink) {
    if (!text || ink.x0 > ink.x1 || ink.y0 > ink.y1) return;
    // Goes backwards because take_out() moves the later entries down; those still to be tested
    // keep their index.
    for (int i = shown - 1; i >= 0; i--)
        if (meet(texts[i].ink, ink)) take_out(i);
    // Only after the covered texts are gone, so nothing is given up when they already made room.
    if (shown == MAX_TEXTS) take_out(oldest());
    int at = shown;
    while (at > 0 && before(cell, texts[at - 1].cell)) at--;
    // There is room for one more entry, as the record was brought below MAX_TEXTS above.
    std::memmove(&texts[at + 1], &texts[at], sizeof(Text) * static_cast<size_t>(shown - at));
    Text& t = texts[at];
    std::strncpy(t.text, text, MAX_LENGTH);
    // strncpy writes no terminator when the text has MAX_LENGTH characters or more.
    t.text[MAX_LENGTH] = '\0';
    t.cell = cell;
    t.ink = ink;
    t.serial = serials++;
    t.role = marking_role;
    t.group = marking_group;
    t.words = marking_words;
    count_rows(ink, 1);
    shown++;
    changes++;
    find_reach();
}

void detail::take_out_painted(int y, int x0, int x1) {
    if (x0 > x1) {
        int t = x0;
        x0 = x1;
        x1 = t;
    }
    const Box row{x0, y, x1, y};
    bool gone = false;
    for (int i = shown - 1; i >= 0; i--)
        if (meet(texts[i].ink, row)) {
            take_out(i);
            gone = true;
        }
    if (gone) find_reach();
}

void describe(const char* text) {
    const char* w = text ? text : "";
    // Compares only the part that would be kept, so repeating a description, even one too long,
    // leaves version() alone.
    if (std::strncmp(words, w, MAX_DESCRIPTION) == 0) return;
    std::strncpy(words, w, MAX_DESCRIPTION);
    words[MAX_DESCRIPTION] = '\0';
    changes++;
}

int count() { return shown; }
// The reference is to the entry's place in the array, so a later drawing or clearing may put
// another text there.
const Text& at(int i) { return texts[i]; }
const char* description() { return words; }
uint32_t version() { return changes; }
uint32_t clearings() { return cleared; }

int append_readable(char* out, int size, const char* text) {
    int n = static_cast<int>(std::strlen(out));
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; p++) {
        unsigned c = *p;
        char utf8[2];
        int len = 1;
        if (c < 32 || (c >= 127 && c < 160)) {
            utf8[0] = ' ';
        } else if (c < 128) {
            utf8[0] = static_cast<char>(c);
        } else {
            // Two-byte UTF-8 for 128 and up: 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
            utf8[0] = static_cast<char>(0xC0 | c >> 6);
            utf8[1] = static_cast<char>(0x80 | (c & 0x3F));
            len = 2;
        }
        // Using >= keeps a byte for the terminator, and testing the whole length never splits a
        // character.
        if (n + len >= size) break;
        std::memcpy(out + n, utf8, static_cast<size_t>(len));
        n += len;
    }
    out[n] = '\0';
    return n;
}

std::string readable(const char* text) {
    // Each character takes at most two bytes, so any recorded text fits whole.
    char out[MAX_LENGTH * 2 + 1] = "";
    append_readable(out, sizeof out, text);
    return out;
}

}  // namespace screen_text
