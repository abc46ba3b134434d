// The PC beneath the game: video memory, keyboard buffer and flags byte,
// mouse-driver state and a millisecond clock, shared by every host backend.
//
// This is plain data. The graphics layer writes video memory; the keyboard,
// timer and mouse services read the rest. A host backend (platform/host.h)
// fills the keyboard and mouse from the real world and shows video memory.
#pragma once

#include <cstdint>

#include "screen_text.h"

namespace pc {

constexpr int SCREEN_W = 640;
constexpr int SCREEN_H = 480;

// The standard 16-colour palette as 0xRRGGBB.
extern const uint32_t palette[16];

// A rectangle of screen pixels, end exclusive; empty when x0 >= x1.
struct Box {
    int x0, y0, x1, y1;
};

struct Video {
    uint8_t pixels[SCREEN_H][SCREEN_W];  // colour numbers 0..15
    bool changed;                        // set by every drawing operation, cleared when shown
    uint32_t screens;                    // whole-screen clears so far: each begins a new screen
    uint32_t drawings;                   // drawing operations so far, never cleared
    Box touched;                         // what drawing wrote since the backend last took it
};

// A BIOS-style keystroke: character code, and the scan code for keys
// without one (ch == 0).
struct Keystroke {
    uint8_t ch;
    uint8_t scan;
};

constexpr int KEY_BUFFER_SIZE = 16;
constexpr uint8_t FLAG_NUM_LOCK = 0x20;

struct Keyboard {
    Keystroke ring[KEY_BUFFER_SIZE];
    int head;           // next keystroke to read
    int count;          // keystrokes waiting
    uint8_t flags;      // keyboard-flags byte; bit 20h is Num Lock
    bool pending_scan;  // getch has returned 0 for an extended key, scan code next
    uint8_t scan;
};

constexpr int BUTTON_LEFT = 1;
constexpr int BUTTON_RIGHT = 2;
constexpr int BUTTON_MIDDLE = 4;

struct Mouse {
    int x, y;                        // pointer position in screen pixels
    int buttons;                     // button bits
    int show_count;                  // the driver's cursor flag: visible at 0, hidden below; -1 after reset
    int min_x, max_x, min_y, max_y;  // limits set by functions 7 and 8
};

extern Video video;
extern Keyboard keyboard;
extern Mouse mouse_state;

// The player prefers less motion (the browser's prefers-reduced-motion, set
// by the page): what would blink shows steadily in its highlight colour, at
// the same pace. Off at power-on, so every backend shows the same pixels.
extern bool reduced_motion;

// Puts all of the PC state back to power-on: black screen with no texts,
// empty keyboard buffer with Num Lock off, pointer hidden in the screen
// centre, reduced motion off.
void power_on();

// Keyboard buffer. A key typed into a full buffer is dropped (returns false).
bool key_push(uint8_t ch, uint8_t scan);
bool key_waiting();
Keystroke key_pop();  // only when key_waiting()
void key_clear();

// A key of the numeric keypad ('0'..'9' or '.'), as the BIOS would queue it:
// its digit while the Num Lock bit of the flags byte is set, otherwise the
// cursor key it doubles as (character 0 and its scan code). Backends call
// this instead of reading the host's own Num Lock.
bool keypad_push(char key);

// Scan codes of keys without a character that backends queue.
constexpr uint8_t SCAN_F1 = 0x3B;  // F1..F10 follow on
constexpr uint8_t SCAN_HOME = 0x47, SCAN_UP = 0x48, SCAN_PGUP = 0x49, SCAN_LEFT = 0x4B, SCAN_CENTER = 0x4C,
                  SCAN_RIGHT = 0x4D, SCAN_END = 0x4F, SCAN_DOWN = 0x50, SCAN_PGDN = 0x51, SCAN_INS = 0x52,
                  SCAN_DEL = 0x53;

// The control keys that give both a character and a scan code.
constexpr Keystroke KEY_ENTER{13, 0x1C}, KEY_ESC{27, 0x01}, KEY_BACKSPACE{8, 0x0E}, KEY_TAB{9, 0x0F};

// Mouse state as the driver would keep it: the position is clamped to the
// limits, the buttons are kept as bits.
void mouse_move_to(int x, int y);
void mouse_set_buttons(int bits);
bool pointer_visible();

// Video memory helpers. Drawing says what it wrote, so a backend compares
// only that with the picture it last showed: a row's pixels x0..x1
// (inclusive), or, unsaid, all of it.
inline void mark_changed(int y, int x0, int x1) {
    video.changed = true;
    video.drawings++;
    Box& t = video.touched;
    if (t.x0 >= t.x1) t = Box{x0, y, x1 + 1, y + 1};
    if (x0 < t.x0) t.x0 = x0;
    if (x1 >= t.x1) t.x1 = x1 + 1;
    if (y < t.y0) t.y0 = y;
    if (y >= t.y1) t.y1 = y + 1;
}
inline void mark_changed() {
    video.changed = true;
    video.drawings++;
    video.touched = Box{0, 0, SCREEN_W, SCREEN_H};
}
// What drawing wrote since the last call, as one box; empty afterwards.
inline Box take_touched() {
    Box t = video.touched;
    video.touched = Box{0, 0, 0, 0};
    return t;
}
inline void mark_cleared() {
    mark_changed();
    video.screens++;
    screen_text::clear();
}

}  // namespace pc
