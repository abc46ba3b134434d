// What the window says aloud as the screen changes.
#include "narration.h"

#include <cctype>
#include <cstring>

namespace speech {

namespace {

bool has_line(const screen_lines::Reading& r, const char* line) {
    for (int i = 0; i < r.count; i++)
        if (std::strcmp(r.lines[i], line) == 0) return true;
    return false;
}

bool same(const screen_lines::Reading& a, const screen_lines::Reading& b) {
    if (a.count != b.count || std::strcmp(a.prompt, b.prompt) != 0) return false;
    for (int i = 0; i < a.count; i++)
        if (std::strcmp(a.lines[i], b.lines[i]) != 0) return false;
    return true;
}

// Appends text, then a full stop unless it ends in one (or another mark a
// voice pauses at), then a blank; what does not fit is left out.
struct Utterance {
    char* out;
    size_t n = 0;
    void raw(const char* text) {
        size_t add = std::strlen(text);
        if (n + add > MAX_UTTERANCE) add = MAX_UTTERANCE - n;
        std::memcpy(out + n, text, add);
        n += add;
        out[n] = '\0';
    }
    void sentence(const char* text) {
        if (!*text) return;
        raw(text);
        char last = text[std::strlen(text) - 1];
        if (!std::strchr(".!?:", last)) raw(".");
        raw(" ");
    }
};

// "Keys: H Hint, S Solve, Q Quit, and the keypad's six directions." The
// key that goes on at a wait that takes any key is "any key".
void say_commands(Utterance& u, const offer::Table& t) {
    if (t.count == 0) return;
    u.raw("Keys:");
    bool keypad = false, first = true;
    for (int i = 0; i < t.count; i++) {
        const offer::Command& c = t.commands[i];
        if (c.keypad) {
            keypad = true;
            continue;
        }
        u.raw(first ? " " : ", ");
        first = false;
        if (std::strcmp(c.key, " ") == 0) {
            u.raw("any key");
        } else {
            char key[2] = {static_cast<char>(std::toupper(static_cast<unsigned char>(c.key[0]))), '\0'};
            u.raw(key);
        }
        u.raw(" ");
        u.raw(c.label);
    }
    if (keypad) u.raw(first ? " the keypad's six directions" : ", and the keypad's six directions");
    u.raw(". ");
}

}  // namespace

const char* Narration::next(const screen_lines::Reading& now, const offer::Table* open, uint32_t clearings) {
    text_[0] = '\0';
    // Between two waits (a poll while the move is carried out) nothing is new.
    if (spoken_ && (open == last_offer_ || !open) && same(now, last_)) return text_;
    int kept = 0;
    for (int i = 0; i < now.count; i++)
        if (has_line(last_, now.lines[i])) kept++;
    bool whole = !spoken_ || (clearings != last_clearings_ && kept * 2 < now.count);
    Utterance u{text_};
    for (int i = 0; i < now.count; i++)
        if (!now.asks[i] && (whole || !has_line(last_, now.lines[i]))) u.sentence(now.lines[i]);
    u.sentence(now.prompt);
    if (open && (whole || open != last_offer_)) say_commands(u, *open);
    while (u.n > 0 && text_[u.n - 1] == ' ') text_[--u.n] = '\0';
    std::memcpy(&last_, &now, sizeof last_);
    last_offer_ = open;
    last_clearings_ = clearings;
    spoken_ = true;
    return text_;
}

}  // namespace speech
