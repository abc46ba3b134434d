// Key translation and the event queue of the web backend.
#include "web_input.h"

#include <cstring>

#include "platform/pc.h"

namespace web {

namespace {

struct Named {
    const char* key;  // KeyboardEvent.key
    uint8_t ch, scan;
};

constexpr Named named_keys[] = {
    {"Enter", pc::KEY_ENTER.ch, pc::KEY_ENTER.scan},
    {"Escape", pc::KEY_ESC.ch, pc::KEY_ESC.scan},
    {"Backspace", pc::KEY_BACKSPACE.ch, pc::KEY_BACKSPACE.scan},
    {"ArrowUp", 0, pc::SCAN_UP},
    {"ArrowDown", 0, pc::SCAN_DOWN},
    {"ArrowLeft", 0, pc::SCAN_LEFT},
    {"ArrowRight", 0, pc::SCAN_RIGHT},
    {"Home", 0, pc::SCAN_HOME},
    {"End", 0, pc::SCAN_END},
    {"PageUp", 0, pc::SCAN_PGUP},
    {"PageDown", 0, pc::SCAN_PGDN},
    {"Insert", 0, pc::SCAN_INS},
    {"Delete", 0, pc::SCAN_DEL},
};

// The keypad keys that double as cursor keys, by physical key: the page
// reports "ArrowUp" for Numpad8 when the host's Num Lock is off, but our
// own Num Lock bit decides.
char keypad_key(const char* code) {
    static const char prefix[] = "Numpad";
    if (std::strncmp(code, prefix, sizeof prefix - 1) != 0) return 0;
    const char* rest = code + sizeof prefix - 1;
    if (rest[0] >= '0' && rest[0] <= '9' && rest[1] == '\0') return rest[0];
    if (std::strcmp(rest, "Decimal") == 0) return '.';
    return 0;
}

KeyResult keystroke(uint8_t ch, uint8_t scan) { return KeyResult{KeyResult::Keystroke, ch, scan, 0}; }

}  // namespace

KeyResult translate_key(const KeyEvent& e) {
    const KeyResult none{KeyResult::None, 0, 0, 0};
    bool altgr = e.ctrl && e.alt;
    if (e.meta || ((e.ctrl || e.alt) && !altgr)) return none;
    if (char c = keypad_key(e.code)) return KeyResult{KeyResult::Keypad, 0, 0, c};
    const unsigned char* k = reinterpret_cast<const unsigned char*>(e.key);
    // A single printable ASCII character; anything beyond ASCII has no
    // character on our PC.
    if (k[0] >= 32 && k[0] <= 126 && k[1] == '\0') return keystroke(k[0], 0);
    if (altgr) return none;
    for (const Named& n : named_keys)
        if (std::strcmp(n.key, e.key) == 0) return keystroke(n.ch, n.scan);
    return none;
}

void EventQueue::push(const Event& e) {
    if (e.type == Event::Move && count_ > 0 && at(count_ - 1).type == Event::Move) {
        at(count_ - 1) = e;
        return;
    }
    if (count_ == SIZE) {
        if (e.type == Event::Buttons) at(count_ - 1) = e;
        return;
    }
    at(count_) = e;
    count_++;
}

void EventQueue::pop() {
    head_ = (head_ + 1) % SIZE;
    count_--;
}

void EventQueue::clear() {
    head_ = 0;
    count_ = 0;
}

}  // namespace web
