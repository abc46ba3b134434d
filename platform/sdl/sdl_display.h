// Finding the display before SDL starts, and leaving when it goes away.
//
// Internal to the SDL backend. SDL probes every video driver it knows when
// none is named, and each failed probe may print to stderr (libwayland does)
// before our own reason; so the plainly hopeless case is refused before SDL
// starts, and when only one kind of display is named, only its driver is tried.
#pragma once

#include <string>

struct SDL_Window;

namespace sdl {

// The environment variable through which a user picks SDL's video driver.
// Naming SDL's invisible "offscreen" or "dummy" driver there is the only way
// to run without a display; SDL's silent fallback to them counts as none.
constexpr const char* DRIVER_VARIABLE = "SDL_VIDEODRIVER";

}  // namespace sdl

namespace sdl::display {

// Called before SDL's video starts. False, with the reason, when there is no
// display to look for at all (neither DISPLAY nor WAYLAND_DISPLAY, and no
// driver named by the user). Otherwise true, and when only one of the two is
// set and the user named no driver, SDL is told to try only that one.
bool choose_driver(std::string& why);

// SDL settled on this driver: is it one that shows nothing, which the user
// did not ask for by name?
bool unrequested_invisible_driver(const char* name);

// Says which display was looked for; detail is SDL's own error, if any.
std::string no_display_reason(const char* detail);

// Called once SDL's video has started: when the connection to the X server
// breaks, the program leaves at once with a short message and exit status 1
// (nothing can be shown or closed on a display that has gone).
void exit_when_lost();

// Called before SDL's video starts: a protocol error on the X connection (a
// request about a window SDL has already destroyed) must not end the program.
void before_video_starts();

// Does a window manager run that puts windows into full screen when asked
// (always assumed away from X)? Without one, asking changes nothing on the
// display while SDL believes the window covers it.
bool window_manager_gives_full_screen(SDL_Window* window);

}  // namespace sdl::display
