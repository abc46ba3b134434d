// Page events for the PC: key translation and the queue between the page's
// event handlers and the program's polls.
//
// The handlers run while the program sleeps in a wait; they only queue. The
// next pump takes the queue in order into the keyboard buffer and the mouse
// driver state. Nothing here needs Emscripten.
#pragma once

#include <cstdint>

namespace web {

// A keyboard event as the page reports it: KeyboardEvent.key (the character
// in the player's layout, or a key name such as "Enter"), KeyboardEvent.code
// (the physical key, e.g. "Numpad9") and the modifiers.
struct KeyEvent {
    const char* key;
    const char* code;
    bool ctrl, alt, meta;
};

// What a key does on our PC: nothing (the browser keeps it), a keystroke,
// or a keypad key that the PC's Num Lock bit turns into a digit or a cursor
// key (pc::keypad_push).
struct KeyResult {
    enum Kind { None, Keystroke, Keypad } kind;
    uint8_t ch, scan;  // Keystroke: character (0 for a key without one) and scan code
    char keypad;       // Keypad: '0'..'9' or '.'
};

// Printable ASCII gives its character; Enter, Esc and Backspace give 13, 27
// and 8; cursor and editing keys give 0 and their PC scan code. Tab,
// Shift+Tab and the function keys stay the browser's (the game uses none of
// them, and a keyboard user must be able to leave the canvas and reload),
// and so do keys held with Ctrl, Alt or Meta (its shortcuts), except
// Ctrl+Alt, which is AltGr on some systems and types.
KeyResult translate_key(const KeyEvent& e);

struct Event {
    enum Type : uint8_t { Key, Keypad, Move, Buttons } type;
    uint8_t ch, scan;  // Key
    char keypad;       // Keypad
    int16_t x, y;      // Move, Buttons: screen pixels
    uint8_t buttons;   // Buttons: the new button bits
};

// A bounded first-in first-out queue. Pointer moves in a row merge into the
// last one; when the queue is full a new event is dropped, except a change
// of the buttons, which replaces the newest move so that no release is lost.
class EventQueue {
   public:
    static constexpr int SIZE = 128;

    void push(const Event& e);
    bool empty() const { return count_ == 0; }
    const Event& front() const { return ring_[head_]; }
    void pop();
    void clear();

   private:
    Event& at(int i) { return ring_[(head_ + i) % SIZE]; }

    Event ring_[SIZE];
    int head_ = 0;
    int count_ = 0;
};

}  // namespace web
