// The web backend's key translation and event queue, natively.
#include <gtest/gtest.h>

#include <string>

#include "platform/pc.h"
#include "platform/web/web_input.h"

namespace {

using web::Event;
using web::EventQueue;
using web::KeyEvent;
using web::KeyResult;

struct KeyCase {
    const char* key;
    const char* code;
    bool ctrl, alt, meta;
    KeyResult::Kind kind;
    int ch, scan;  // Keystroke
    char keypad;   // Keypad
};

constexpr KeyResult::Kind NONE = KeyResult::None, KEY = KeyResult::Keystroke, PAD = KeyResult::Keypad;

const KeyCase key_cases[] = {
    // Printable characters in the player's layout, with no scan code.
    {"4", "Digit4", false, false, false, KEY, '4', 0, 0},
    {"q", "KeyQ", false, false, false, KEY, 'q', 0, 0},
    {"Q", "KeyQ", false, false, false, KEY, 'Q', 0, 0},
    {"y", "KeyZ", false, false, false, KEY, 'y', 0, 0},  // a German layout's Z key
    {" ", "Space", false, false, false, KEY, ' ', 0, 0},
    {"~", "Backquote", false, false, false, KEY, '~', 0, 0},
    {"@", "KeyQ", true, true, false, KEY, '@', 0, 0},  // AltGr+Q types @
    // Control keys give their control characters and PC scan codes.
    {"Enter", "Enter", false, false, false, KEY, 13, 0x1C, 0},
    {"Enter", "NumpadEnter", false, false, false, KEY, 13, 0x1C, 0},
    {"Escape", "Escape", false, false, false, KEY, 27, 0x01, 0},
    {"Backspace", "Backspace", false, false, false, KEY, 8, 0x0E, 0},
    // Keys without a character: 0 and the scan code.
    {"ArrowUp", "ArrowUp", false, false, false, KEY, 0, pc::SCAN_UP, 0},
    {"ArrowLeft", "ArrowLeft", false, false, false, KEY, 0, pc::SCAN_LEFT, 0},
    {"PageDown", "PageDown", false, false, false, KEY, 0, pc::SCAN_PGDN, 0},
    {"Delete", "Delete", false, false, false, KEY, 0, pc::SCAN_DEL, 0},
    // The keypad goes by the physical key, whatever the host's Num Lock made of it.
    {"9", "Numpad9", false, false, false, PAD, 0, 0, '9'},
    {"PageUp", "Numpad9", false, false, false, PAD, 0, 0, '9'},
    {"ArrowLeft", "Numpad4", false, false, false, PAD, 0, 0, '4'},
    {"Delete", "NumpadDecimal", false, false, false, PAD, 0, 0, '.'},
    {"+", "NumpadAdd", false, false, false, KEY, '+', 0, 0},
    // Left to the browser: its shortcuts, keys beyond ASCII, keys we lack.
    {"r", "KeyR", true, false, false, NONE, 0, 0, 0},
    {"l", "KeyL", false, true, false, NONE, 0, 0, 0},
    {"c", "KeyC", false, false, true, NONE, 0, 0, 0},
    {"7", "Numpad7", true, false, false, NONE, 0, 0, 0},
    {"\xC3\xA9", "Digit2", false, false, false, NONE, 0, 0, 0},  // é
    // Tab, Shift+Tab and the function keys: focus moves on, F5 reloads.
    {"Tab", "Tab", false, false, false, NONE, 0, 0, 0},
    {"F1", "F1", false, false, false, NONE, 0, 0, 0},
    {"F5", "F5", false, false, false, NONE, 0, 0, 0},
    {"F10", "F10", false, false, false, NONE, 0, 0, 0},
    {"F11", "F11", false, false, false, NONE, 0, 0, 0},
    {"F12", "F12", false, false, false, NONE, 0, 0, 0},
    {"Shift", "ShiftLeft", false, false, false, NONE, 0, 0, 0},
    {"Dead", "BracketLeft", false, false, false, NONE, 0, 0, 0},
    {"Enter", "Enter", true, true, false, NONE, 0, 0, 0},
};

TEST(WebKeys, TranslatesLikeTheWindow) {
    for (const KeyCase& c : key_cases) {
        SCOPED_TRACE(std::string(c.key) + " / " + c.code);
        KeyResult r = web::translate_key(KeyEvent{c.key, c.code, c.ctrl, c.alt, c.meta});
        ASSERT_EQ(r.kind, c.kind);
        if (c.kind == KEY) {
            EXPECT_EQ(r.ch, c.ch);
            EXPECT_EQ(r.scan, c.scan);
        }
        if (c.kind == PAD) {
            EXPECT_EQ(r.keypad, c.keypad);
        }
    }
}

Event move(int x, int y) {
    Event e{};
    e.type = Event::Move;
    e.x = static_cast<int16_t>(x);
    e.y = static_cast<int16_t>(y);
    return e;
}

Event buttons(int bits) {
    Event e{};
    e.type = Event::Buttons;
    e.buttons = static_cast<uint8_t>(bits);
    return e;
}

Event key(char ch) {
    Event e{};
    e.type = Event::Key;
    e.ch = static_cast<uint8_t>(ch);
    return e;
}

TEST(WebEvents, KeepsOrderAndMergesMovesInARow) {
    EventQueue q;
    q.push(move(1, 1));
    q.push(move(2, 2));
    q.push(buttons(1));
    q.push(move(3, 3));
    q.push(key('a'));
    q.push(move(4, 4));
    q.push(move(5, 5));
    q.push(buttons(0));
    struct Want {
        Event::Type type;
        int value;  // x for moves, bits for buttons, character for keys
    };
    const Want want[] = {{Event::Move, 2},  {Event::Buttons, 1}, {Event::Move, 3},
                         {Event::Key, 'a'}, {Event::Move, 5},    {Event::Buttons, 0}};
    for (const Want& w : want) {
        ASSERT_FALSE(q.empty());
        const Event& e = q.front();
        EXPECT_EQ(e.type, w.type);
        int value = e.type == Event::Move ? e.x : e.type == Event::Buttons ? e.buttons : e.ch;
        EXPECT_EQ(value, w.value);
        q.pop();
    }
    EXPECT_TRUE(q.empty());
}

// Keys typed into a full queue are lost, as on a full BIOS buffer, but the
// release of a button must never be: a button held forever ends no wait.
TEST(WebEvents, AFullQueueStillTakesTheRelease) {
    EventQueue q;
    q.push(buttons(1));
    for (int i = 1; i < EventQueue::SIZE; i++) q.push(key('k'));
    q.push(key('x'));  // dropped
    q.push(buttons(0));
    int n = 0;
    Event last{};
    for (; !q.empty(); q.pop(), n++) last = q.front();
    EXPECT_EQ(n, EventQueue::SIZE);
    EXPECT_EQ(last.type, Event::Buttons);
    EXPECT_EQ(last.buttons, 0);
}

}  // namespace
