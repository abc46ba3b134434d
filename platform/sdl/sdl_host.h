// The player's window: the SDL2 host backend.
//
// The window shows video memory at 640 x 480, scaled crisply (a whole-number
// scale when it wastes little room, else filling the window with sharp
// edges) and letterboxed in black; a frame pushes only what changed
// (sdl_present.h). Full screen works with a window manager or without one,
// and leaving it gives the window back its earlier place. Its events are drained in one place and
// translated once into the PC state: text input gives typed characters in
// the player's keyboard layout, special keys give their codes, the keypad
// goes through the emulated Num Lock, and the mouse lands in screen pixels
// whatever the window's size. Closing the window, SIGTERM, SIGINT and SIGHUP
// throw host::RunEnded{WindowClosed} from the next pump; a display that goes
// away ends the process (sdl_display.h).
//
// This header includes no SDL header, so tests and the program's main can
// use the backend without seeing SDL.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/host.h"
#include "sdl_display.h"
#include "sdl_present.h"

struct SDL_Window;
union SDL_Event;
struct SDL_KeyboardEvent;

namespace sdl {

class StopSignals;

// How the window starts (the program's command line gives these) and its icon.
struct WindowSettings {
    bool fullscreen = false;  // start in full screen
    // The first window size: scale x 640 x 480 when the desktop holds it;
    // otherwise (and for 0) the picture as large as the desktop holds.
    int scale = 0;
    // The window icon: icon_size x icon_size pixels, rows top to bottom, four
    // bytes a pixel (red, green, blue, alpha). None when empty.
    std::vector<uint8_t> icon_rgba;
    int icon_size = 0;
    // Called at every pump before it waits: a reader of the screen
    // (the window's speech), which must be cheap when nothing changed.
    void (*on_poll)() = nullptr;
};

class SdlHost : public host::Backend {
   public:
    // What tests and benchmarks look at. Times are microseconds of one
    // steady clock (micros()).
    struct Stats {
        int presents = 0;            // frames shown
        uint64_t key_landed_us = 0;  // last keystroke put into the keyboard buffer
        uint64_t presented_us = 0;   // last frame shown
        uint64_t frame_cost_us = 0;  // time the last frame took to compare, scale and push
        long pixels_pushed = 0;      // window pixels the last frame pushed to the display
    };

    SdlHost();
    ~SdlHost() override;

    // host::Backend
    bool open(std::string& why) override;
    void close() override;
    void pump(int wait_ms, host::Pump why) override;
    void present() override;
    void present_now() override;
    void pointer_changed() override;
    uint32_t now_ms() override;
    void run_starts() override;
    void run_cut_short() override;
    void run_over() override;

    // Taken at the next open.
    void configure(const WindowSettings& settings) { settings_ = settings; }

    const Stats& stats() const { return stats_; }
    bool fullscreen() const;
    // Full screen on or off. Leaving it gives the window back the size,
    // position and maximised state it had before.
    void set_fullscreen(bool on);
    double refresh_hz() const { return refresh_hz_; }
    static uint64_t micros();

    // The first of SIGTERM, SIGINT and SIGHUP that came during run_program,
    // or 0: a pump that sees one ends the run.
    static int stop_signal_received();

    // After the window was closed the program winds down through code that
    // may still poll; an inert host lets it finish instead of throwing again
    // (its waits only pass the time).
    void set_inert(bool inert) { inert_ = inert; }

   private:
    friend int run_program(SdlHost& host, void (*entry)(), void (*on_window_closed)());

    bool open_window(std::string& why);
    void drain();  // handles everything SDL has queued
    void handle(const SDL_Event& e);
    void key_down(const SDL_KeyboardEvent& k);
    void text_input(const char* text);
    void window_event(const SDL_Event& e);
    void toggle_fullscreen() { set_fullscreen(!fullscreen()); }
    void set_icon();
    void move_pointer(int window_x, int window_y);
    void read_refresh();
    bool shows_nothing() const;
    int ms_until_frame_due() const;
    void draw_frame();
    void key(uint8_t ch, uint8_t scan);

    SDL_Window* window_ = nullptr;
    WindowSettings settings_;
    Presenter presenter_;
    // Full screen without a window manager to ask: the window itself covers the display.
    bool covering_ = false;
    struct Windowed {
        int x = 0, y = 0, w = 0, h = 0;
        bool maximised = false;
    } windowed_;  // the window before full screen
    bool video_started_ = false;
    bool swallow_text_ = false;  // the last key gave its own keystroke; drop its text
    bool inert_ = false;
    std::unique_ptr<StopSignals> stop_signals_;  // for the length of a run
    int ended_by_signal_ = 0;                    // the signal that cut the run short, or 0
    double refresh_hz_ = 60.0;
    uint64_t frame_us_ = 16667;  // one display refresh
    Stats stats_;
};

// Installs an SDL backend and runs the program's entry on a powered-on PC.
// When the player closes the window at any wait, on_window_closed runs (it
// ends the program the way a normal end does) and run_program returns 0.
// Returns entry's normal end as 0 too; the start-up failure path exits by
// itself. A run ended by SIGTERM, SIGINT or SIGHUP winds down the same way,
// and then the process ends by that signal (status 143, 130, 129).
int run_program(void (*entry)(), void (*on_window_closed)(), const WindowSettings& settings = {});
// The same with a backend the caller owns (tests and benchmarks read its stats).
int run_program(SdlHost& host, void (*entry)(), void (*on_window_closed)());

}  // namespace sdl
