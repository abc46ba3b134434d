// Small helpers for reading video memory back in the graphics tests.
#pragma once

#include <climits>

#include "graphics/graphics.h"
#include "platform/pc.h"

namespace probe {

inline int at(int x, int y) { return pc::video.pixels[y][x]; }

struct Bounds {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    bool empty() const { return left > right; }
    bool operator==(const Bounds&) const = default;
};

// The smallest rectangle holding every pixel that is not colour 0.
inline Bounds ink() {
    Bounds b;
    for (int y = 0; y < pc::SCREEN_H; y++) {
        for (int x = 0; x < pc::SCREEN_W; x++) {
            if (!pc::video.pixels[y][x]) continue;
            b.left = x < b.left ? x : b.left;
            b.right = x > b.right ? x : b.right;
            b.top = y < b.top ? y : b.top;
            b.bottom = y > b.bottom ? y : b.bottom;
        }
    }
    return b;
}

inline int count(int colour) {
    int n = 0;
    for (auto& row : pc::video.pixels) {
        for (auto p : row) n += p == colour;
    }
    return n;
}

// Fresh screen and default settings, without any host.
inline void fresh() {
    pc::power_on();
    setgraphmode(getgraphmode());
    graphresult();
}

}  // namespace probe
