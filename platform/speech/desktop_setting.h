// The desktop's own screen-reader switch (GNOME's "Screen Reader" setting,
// org.gnome.desktop.a11y.applications screen-reader-enabled), read through
// GSettings: a player who turned the screen reader on hears the window
// without asking for it on the command line.
#pragma once

namespace speech {

// True when the desktop says its screen reader is on; false where the
// setting is unknown (no session bus, no such schema).
bool desktop_screen_reader_on();

}  // namespace speech
