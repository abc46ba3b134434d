// What the page offers beside the picture: the screen's texts for readers
// who cannot see it, and the player's wish for less motion.
//
// The texts go to the page as a "zarnel-screen" event on window, with
// detail {texts: [{text, x, y}], board} (screen_json.h), sent as the
// picture is shown and only when they differ from the last ones sent: a
// blinking peg or a redraw of the same screen sends nothing. The page's
// prefers-reduced-motion sets pc::reduced_motion while the screen is open.
#pragma once

namespace web {

void page_text_open();   // starts following the page's motion preference
void page_text_close();  // stops following it
void page_text_send();   // the texts to the page, if they changed

}  // namespace web
