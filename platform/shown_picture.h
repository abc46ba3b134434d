// The picture a backend last showed, and what in video memory differs from it.
//
// Both display backends (the SDL window, the browser canvas) keep a copy of
// the 640 x 480 colour numbers they last put on screen and, at each frame,
// convert only what changed since. Comparing is a memcmp per row of what
// drawing touched (pc::Video::touched), far cheaper than converting or
// pushing pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/pc.h"

namespace pc {

class ShownPicture {
   public:
    using Rect = Box;

    ShownPicture();

    // Takes all of video memory as shown; the whole screen is one rectangle.
    Rect take_all();

    // Rows that differ from the picture last shown, within `touched` (what
    // drawing wrote since; nothing outside it can differ), as up to max_rects
    // rectangles from top to bottom (each as narrow as its rows' changes);
    // changed rows fewer than join_rows apart share one, and once max_rects
    // are used the last one grows to take the rest. The copy takes the new
    // rows on the way. Returns how many rectangles were written (0: nothing
    // differs).
    int take_changes(Rect out[], int max_rects, int join_rows, const Box& touched);

    const uint8_t* row(int y) const { return &pixels_[static_cast<size_t>(y) * SCREEN_W]; }

   private:
    std::vector<uint8_t> pixels_;  // SCREEN_W x SCREEN_H colour numbers
};

}  // namespace pc
