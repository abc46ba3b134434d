// The PC state and its small driver-like helpers.
#include "pc.h"

#include <cstring>

namespace pc {

const uint32_t palette[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

Video video;
Keyboard keyboard;
Mouse mouse_state;
bool reduced_motion = false;

void power_on() {
    std::memset(&video, 0, sizeof video);
    // The memset left the touched box empty, so the whole screen is marked here for a backend to
    // show the black picture.
    video.changed = true;
    video.touched = Box{0, 0, SCREEN_W, SCREEN_H};
    screen_text::clear();
    std::memset(&keyboard, 0, sizeof keyboard);
    mouse_state = Mouse{SCREEN_W / 2, SCREEN_H / 2, 0, -1, 0, SCREEN_W - 1, 0, SCREEN_H - 1};
    reduced_motion = false;
}

bool key_push(uint8_t ch, uint8_t scan) {
    if (keyboard.count >= KEY_BUFFER_SIZE) return false;
    // The free slot follows the waiting keys and wraps: head 14 with 3 waiting writes slot 1.
    keyboard.ring[(keyboard.head + keyboard.count) % KEY_BUFFER_SIZE] = Keystroke{ch, scan};
    keyboard.count++;
    return true;
}

// A half-read extended key counts as waiting even when the ring is empty.
bool key_waiting() { return keyboard.count > 0 || keyboard.pending_scan; }

// Needs count above zero, which key_waiting() alone does not prove, since a pending scan code also
// makes it true.
Keystroke key_pop() {
    Keystroke k = keyboard.ring[keyboard.head];
    keyboard.head = (keyboard.head + 1) % KEY_BUFFER_SIZE;
    keyboard.count--;
    return k;
}

// The flags byte is kept, so Num Lock survives.
void key_clear() {
    keyboard.head = 0;
    keyboard.count = 0;
    keyboard.pending_scan = false;
}

bool keypad_push(char key) {
    static const char keys[] = "7894561230.";
    // Parallel to keys, index by index: '8' is at 1, so with Num Lock off it queues character 0
    // with SCAN_UP.
    static const uint8_t scans[] = {SCAN_HOME, SCAN_UP,   SCAN_PGUP, SCAN_LEFT, SCAN_CENTER, SCAN_RIGHT,
                                    SCAN_END,  SCAN_DOWN, SCAN_PGDN, SCAN_INS,  SCAN_DEL};
    for (int i = 0; keys[i]; i++) {
        if (keys[i] != key) continue;
        if (keyboard.flags & FLAG_NUM_LOCK) return key_push(static_cast<uint8_t>(key), scans[i]);
        return key_push(0, scans[i]);
    }
    return false;
}

static int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

void mouse_move_to(int x, int y) {
    // Limits are inclusive: after power-on, x = 700 becomes 639.
    mouse_state.x = clamp(x, mouse_state.min_x, mouse_state.max_x);
    mouse_state.y = clamp(y, mouse_state.min_y, mouse_state.max_y);
}

void mouse_set_buttons(int bits) { mouse_state.buttons = bits & 7; }

bool pointer_visible() { return mouse_state.show_count >= 0; }

}  // namespace pc
