// The browser canvas: the web host backend (Emscripten with ASYNCIFY).
//
// The program runs on the browser's one thread, so every wait hands the
// thread back: pump() with a wait sleeps (woken early by any key or pointer
// event), and a pump without one still yields every few milliseconds so the
// page keeps painting and taking events. A program that only waits, with
// nothing changing, sleeps until the next event without any timer. Video
// memory is painted into the canvas as the program goes to sleep (or from an
// animation frame while it is busy), and only where it changed. The page's
// side of all this is web_page.js. Keys come from the page's keyboard events with the same character
// and scan-code rules as the SDL window; the pointer is mapped to screen
// pixels whatever size the page gives the canvas.
//
// This header includes no Emscripten header; web_input.h holds the pure
// translation of key events, which builds natively too.
#pragma once

#include <cstdint>
#include <string>

#include "platform/host.h"

namespace web {

class WebHost : public host::Backend {
   public:
    // Longest stretch of wall time a run of pumps without a wait may keep the
    // browser's thread.
    static constexpr uint32_t YIELD_EVERY_MS = 4;

    // host::Backend
    bool open(std::string& why) override;
    void close() override;
    void pump(int wait_ms, host::Pump why) override;
    void present() override;
    void pointer_changed() override;
    uint32_t now_ms() override;

    // Called from an animation frame: video memory into the canvas.
    void paint();
    // The canvas lost its picture: paints the whole screen again.
    void repaint();
    // Offers video memory as a PNG download (the page's "Save picture").
    void save_picture();

   private:
    bool drain();          // false when nothing was taken from the event queue
    void request_frame();  // an event was taken or the screen changed

    bool open_ = false;
    bool frame_requested_ = false;
    long frame_ = 0;  // the requested animation frame
    uint32_t last_yield_ms_ = 0;
    bool painted_ = false;  // the canvas holds a whole picture
};

// Installs the web backend on a powered-on PC and runs the program's entry.
// Returns when the program has ended (after "[N]o"); the page then offers
// to start again.
void run_program(void (*entry)());

}  // namespace web
