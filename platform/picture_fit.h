// How large the 640 x 480 picture is shown in a room of so many pixels: the
// one rule the window and the page both follow.
#pragma once

namespace picture_fit {

struct Size {
    int w = 0, h = 0;  // the picture, in the room's pixels
    int whole = 0;     // the whole-number scale, or 0 when the picture fills the room
};

// The picture fills the room with its aspect kept, unless a whole-number
// scale gives up at most a fifth of that area: then it is shown at that
// scale (2x on 1280 x 1024, but the filled 1440 x 1080 rather than 2x's
// 1280 x 960 on 1920 x 1080, so full screen fills the height). Rooms under
// one pixel count as one.
//
// A dense room (two or more of its pixels to the viewer's point, as on a
// phone) shows the mixed pixels along the edges of sharp scaling too finely
// to see, so a whole-number scale there may give up at most 3 % of the
// picture's width.
Size in_room(int room_w, int room_h, bool dense = false);

}  // namespace picture_fit
