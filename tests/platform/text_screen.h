// The screen the text-record tests draw on: the 640 x 480 screen opened on
// the script backend, in the text style the game's prompts use.
#pragma once

#include <functional>

#include "graphics/graphics.h"
#include "platform/script/script_host.h"

namespace text_screen {

// Runs body on the open 640 x 480 screen (default font, left and centred on y).
inline void on_screen(const std::function<void()>& body) {
    script::ScriptHost h;
    script::run(h, [&] {
        int driver = VGA_DRIVER, mode = VGA_640x480;
        registerbgidriver(&vga_driver);
        initgraph(&driver, &mode, "");
        settextjustify(JUSTIFY_LEFT, 1);
        body();
    });
}

}  // namespace text_screen
