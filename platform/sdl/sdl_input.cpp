// SDL events into the PC: keys into the keyboard buffer, the mouse into the
// driver state, window events into redraws.
#include <SDL.h>

#include <algorithm>

#include "platform/buttons.h"
#include "platform/pc.h"
#include "platform/screenshot.h"
#include "sdl_host.h"

namespace sdl {

namespace {

struct Special {
    SDL_Scancode key;
    uint8_t ch, scan;
};

// Keys that give their keystroke from the key itself rather than from text
// input: control characters, and keys with no character at all (0 and the
// scan code, as the BIOS queues them).
constexpr Special specials[] = {
    {SDL_SCANCODE_RETURN, pc::KEY_ENTER.ch, pc::KEY_ENTER.scan},
    {SDL_SCANCODE_KP_ENTER, pc::KEY_ENTER.ch, pc::KEY_ENTER.scan},
    {SDL_SCANCODE_ESCAPE, pc::KEY_ESC.ch, pc::KEY_ESC.scan},
    {SDL_SCANCODE_BACKSPACE, pc::KEY_BACKSPACE.ch, pc::KEY_BACKSPACE.scan},
    {SDL_SCANCODE_TAB, pc::KEY_TAB.ch, pc::KEY_TAB.scan},
    {SDL_SCANCODE_UP, 0, pc::SCAN_UP},
    {SDL_SCANCODE_DOWN, 0, pc::SCAN_DOWN},
    {SDL_SCANCODE_LEFT, 0, pc::SCAN_LEFT},
    {SDL_SCANCODE_RIGHT, 0, pc::SCAN_RIGHT},
    {SDL_SCANCODE_HOME, 0, pc::SCAN_HOME},
    {SDL_SCANCODE_END, 0, pc::SCAN_END},
    {SDL_SCANCODE_PAGEUP, 0, pc::SCAN_PGUP},
    {SDL_SCANCODE_PAGEDOWN, 0, pc::SCAN_PGDN},
    {SDL_SCANCODE_INSERT, 0, pc::SCAN_INS},
    {SDL_SCANCODE_DELETE, 0, pc::SCAN_DEL},
    {SDL_SCANCODE_KP_PLUS, '+', 0x4E},
    {SDL_SCANCODE_KP_MINUS, '-', 0x4A},
    {SDL_SCANCODE_KP_MULTIPLY, '*', 0x37},
    {SDL_SCANCODE_KP_DIVIDE, '/', 0x35},
};

// The keypad keys that double as cursor keys: the PC's Num Lock decides.
constexpr struct {
    SDL_Scancode key;
    char ch;
} keypad[] = {
    {SDL_SCANCODE_KP_0, '0'}, {SDL_SCANCODE_KP_1, '1'},      {SDL_SCANCODE_KP_2, '2'},
    {SDL_SCANCODE_KP_3, '3'}, {SDL_SCANCODE_KP_4, '4'},      {SDL_SCANCODE_KP_5, '5'},
    {SDL_SCANCODE_KP_6, '6'}, {SDL_SCANCODE_KP_7, '7'},      {SDL_SCANCODE_KP_8, '8'},
    {SDL_SCANCODE_KP_9, '9'}, {SDL_SCANCODE_KP_PERIOD, '.'},
};

char keypad_key(SDL_Scancode s) {
    for (const auto& k : keypad)
        if (k.key == s) return k.ch;
    return 0;
}

int button_bit(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return pc::BUTTON_LEFT;
        case SDL_BUTTON_RIGHT: return pc::BUTTON_RIGHT;
        case SDL_BUTTON_MIDDLE: return pc::BUTTON_MIDDLE;
        default: return 0;
    }
}

}  // namespace

// The pointer lands on the screen pixel shown under it.
void SdlHost::move_pointer(int window_x, int window_y) {
    int x = 0, y = 0;
    Presenter::to_screen(window_, window_x, window_y, x, y);
    buttons::move_to(x, y);
}

void SdlHost::key(uint8_t ch, uint8_t scan) {
    if (buttons::key(ch, scan)) stats_.key_landed_us = micros();  // a full buffer drops it
}

void SdlHost::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: throw host::RunEnded{host::RunEnded::WindowClosed};
        case SDL_KEYDOWN: key_down(e.key); break;
        case SDL_TEXTINPUT: text_input(e.text.text); break;
        case SDL_MOUSEMOTION: move_pointer(e.motion.x, e.motion.y); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int bit = button_bit(e.button.button);
            if (!bit) break;
            move_pointer(e.button.x, e.button.y);
            int bits = buttons::latest();
            buttons::set(e.type == SDL_MOUSEBUTTONDOWN ? bits | bit : bits & ~bit);
            break;
        }
        case SDL_WINDOWEVENT: window_event(e); break;
        default: break;
    }
}

void SdlHost::window_event(const SDL_Event& e) {
    switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: throw host::RunEnded{host::RunEnded::WindowClosed};
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            read_refresh();
            presenter_.invalidate();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED: presenter_.invalidate(); break;
        default: break;
    }
}

void SdlHost::key_down(const SDL_KeyboardEvent& k) {
    SDL_Scancode s = k.keysym.scancode;
    Uint16 mod = k.keysym.mod;
    swallow_text_ = false;
    if (s == SDL_SCANCODE_F11 ||
        ((s == SDL_SCANCODE_RETURN || s == SDL_SCANCODE_KP_ENTER) && (mod & KMOD_ALT))) {
        if (!k.repeat) toggle_fullscreen();
        return;
    }
    // The screenshot key (F12 too, for desktops that keep PrintScreen for
    // themselves) saves the screen and never reaches the game.
    if (s == SDL_SCANCODE_PRINTSCREEN || s == SDL_SCANCODE_F12) {
        if (!k.repeat) screenshot::take();
        return;
    }
    if (char c = keypad_key(s)) {
        // Our Num Lock decides, not the host's; the digit the host may also
        // type arrives as text right after and is dropped.
        if (buttons::keypad(c)) stats_.key_landed_us = micros();
        swallow_text_ = true;
        return;
    }
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F10) {
        key(0, static_cast<uint8_t>(pc::SCAN_F1 + (s - SDL_SCANCODE_F1)));
        return;
    }
    for (const Special& sp : specials) {
        if (sp.key != s) continue;
        key(sp.ch, sp.scan);
        swallow_text_ = sp.ch >= 32;
        return;
    }
    // Ctrl with a letter of the player's layout gives its control code
    // (Ctrl+Alt is AltGr on some systems and types text instead).
    SDL_Keycode sym = k.keysym.sym;
    if ((mod & KMOD_CTRL) && !(mod & KMOD_ALT) && sym >= SDLK_a && sym <= SDLK_z) {
        key(static_cast<uint8_t>(sym - SDLK_a + 1), 0);
        swallow_text_ = true;
    }
}

// Typed characters, in the player's keyboard layout. Only printable ASCII
// has a character on our PC; anything else is skipped whole (UTF-8).
void SdlHost::text_input(const char* text) {
    if (swallow_text_) {
        swallow_text_ = false;
        return;
    }
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; p++)
        if (*p >= 32 && *p <= 126) key(*p, 0);
}

}  // namespace sdl
