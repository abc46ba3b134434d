// The copy of the picture last shown, and the changed rows found against it.
#include "shown_picture.h"

#include <algorithm>
#include <cstring>

namespace pc {

ShownPicture::ShownPicture() : pixels_(static_cast<size_t>(SCREEN_W) * SCREEN_H) {}

ShownPicture::Rect ShownPicture::take_all() {
    std::memcpy(pixels_.data(), video.pixels, pixels_.size());
    return {0, 0, SCREEN_W, SCREEN_H};
}

int ShownPicture::take_changes(Rect out[], int max_rects, int join_rows, const Box& touched) {
    int n = 0;
    const int left = std::max(touched.x0, 0), right = std::min(touched.x1, SCREEN_W);
    if (left >= right) return 0;
    for (int y = std::max(touched.y0, 0); y < std::min(touched.y1, SCREEN_H); y++) {
        uint8_t* old = &pixels_[static_cast<size_t>(y) * SCREEN_W];
        const uint8_t* now = video.pixels[y];
        if (std::memcmp(old + left, now + left, static_cast<size_t>(right - left)) == 0) continue;
        // The comparison above found a difference between left and right, so both scans stop
        // inside that span and x0 < x1 holds without a bounds check.
        int x0 = left, x1 = right;
        while (old[x0] == now[x0]) x0++;
        while (old[x1 - 1] == now[x1 - 1]) x1--;
        std::memcpy(old + x0, now + x0, static_cast<size_t>(x1 - x0));
        // With join_rows 4, a rectangle whose y1 is 10 takes in row 13 (13 - 10 = 3) but not row
        // 14, which opens a new one while n is below max_rects. The first rectangle is stored
        // unconditionally, so max_rects must be at least 1.
        if (n > 0 && (y - out[n - 1].y1 < join_rows || n == max_rects)) {
            Rect& r = out[n - 1];
            r.x0 = std::min(r.x0, x0);
            r.x1 = std::max(r.x1, x1);
            r.y1 = y + 1;
        } else {
            out[n++] = {x0, y, x1, y + 1};
        }
    }
    return n;
}

}  // namespace pc
