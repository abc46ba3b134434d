// The picture's size in a room: filled with its aspect kept, or whole-number.
#include "picture_fit.h"

#include <algorithm>
#include <cstdint>

#include "pc.h"

namespace picture_fit {

Size in_room(int room_w, int room_h, bool dense) {
    constexpr int W = pc::SCREEN_W, H = pc::SCREEN_H;
    room_w = std::max(room_w, 1);
    room_h = std::max(room_h, 1);
    // Filling the room with the aspect kept: the narrower side decides.
    int fill_w, fill_h;
    if (int64_t{room_w} * H <= int64_t{room_h} * W) {
        fill_w = room_w;
        fill_h = static_cast<int>((int64_t{room_w} * H * 2 + W) / (2 * W));
    } else {
        fill_h = room_h;
        fill_w = static_cast<int>((int64_t{room_h} * W * 2 + H) / (2 * H));
    }
    Size s;
    s.w = std::clamp(fill_w, 1, room_w);
    s.h = std::clamp(fill_h, 1, room_h);
    int whole = std::min(room_w / W, room_h / H);
    bool worth = dense ? 100 * int64_t{whole * W} >= 97 * int64_t{s.w}
                       : 5 * int64_t{whole * W} * (whole * W) >= 4 * int64_t{s.w} * s.w;
    if (whole >= 1 && worth) {
        s.whole = whole;
        s.w = whole * W;
        s.h = whole * H;
    }
    return s;
}

}  // namespace picture_fit
