// What the page offers beside the picture: what the screen says and what
// the open wait accepts, for readers who cannot see it and for the touch
// keys, and the player's wish for less motion.
//
// They go to the page as a "zarnel-screen" event on window, its detail the
// object of screen_json.h ({lines, prompt, status, offer, tap, commands,
// ended, ...}), sent as the picture is shown and only when it differs from
// the last one sent: a blinking peg or a redraw of the same screen sends
// nothing. The last one, as the display closes, has ended true. The page's
// prefers-reduced-motion sets pc::reduced_motion while the screen is open.
#pragma once

namespace web {

void page_text_open();   // starts following the page's motion preference
void page_text_close();  // stops following it; the program has ended
void page_text_send();   // the screen to the page, if it changed

}  // namespace web
