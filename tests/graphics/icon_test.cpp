// The icon: drawn by the graphics layer, averaged down, and harmless to call
// while the game's screen is showing.
#include "graphics/icon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "graphics/graphics.h"
#include "platform/pc.h"
#include "state/game_state.h"

namespace {

using Pixels = std::vector<uint8_t>;

const uint8_t* at(const Pixels& p, int size, int x, int y) {
    return &p[(static_cast<size_t>(y) * size + x) * 4];
}

TEST(Icon, AtFullSizeEveryPixelIsOneDrawnPixelOrTransparent) {
    const int n = icon::DRAWN_SIZE;
    Pixels p = icon::render(n);
    ASSERT_EQ(p.size(), size_t(n) * n * 4);
    int opaque = 0;
    for (int y = 0; y < n; y++)
        for (int x = 0; x < n; x++) {
            const uint8_t* px = at(p, n, x, y);
            ASSERT_TRUE(px[3] == 0 || px[3] == 255) << x << "," << y;
            if (px[3] == 0) continue;
            opaque++;
            uint32_t rgb = uint32_t(px[0]) << 16 | px[1] << 8 | px[2];
            bool in_palette = false;
            for (uint32_t c : pc::palette) in_palette |= c == rgb;
            ASSERT_TRUE(in_palette) << x << "," << y;
        }
    // The triangle fills a good part of the square, the corners stay clear.
    EXPECT_GT(opaque, n * n / 3);
    EXPECT_EQ(at(p, n, 0, 0)[3], 0);
    EXPECT_EQ(at(p, n, n - 1, 0)[3], 0);
    // The middle of the triangle's lower part is its blue face or a peg.
    EXPECT_EQ(at(p, n, n / 2, n * 3 / 4)[3], 255);
}

// A smaller size is the average of the full-size pixels it covers: alpha is
// their opaque share, colour the mean over the opaque ones.
TEST(Icon, SmallerSizesAverageTheFullSizePixelsTheyCover) {
    const int n = icon::DRAWN_SIZE;
    Pixels full = icon::render(n);
    for (int size : {16, 48, 240}) {
        SCOPED_TRACE(size);
        Pixels small = icon::render(size);
        ASSERT_EQ(small.size(), size_t(size) * size * 4);
        int f = n / size;
        for (int y = 0; y < size; y++)
            for (int x = 0; x < size; x++) {
                double a = 0, rgb[3] = {0, 0, 0};
                for (int sy = y * f; sy < (y + 1) * f; sy++)
                    for (int sx = x * f; sx < (x + 1) * f; sx++) {
                        const uint8_t* px = at(full, n, sx, sy);
                        if (!px[3]) continue;
                        a++;
                        for (int i = 0; i < 3; i++) rgb[i] += px[i];
                    }
                const uint8_t* got = at(small, size, x, y);
                ASSERT_NEAR(got[3], 255.0 * a / (f * f), 0.5) << x << "," << y;
                if (a == 0) continue;
                for (int i = 0; i < 3; i++) ASSERT_NEAR(got[i], rgb[i] / a, 0.5) << x << "," << y;
            }
    }
}

// Where the sizes do not divide the drawing, pixels cover parts of drawn
// pixels; the shape's share of the square must still come out the same.
TEST(Icon, EveryThemeSizeKeepsTheShapesShareOfTheSquare) {
    auto share = [](const Pixels& p) {
        double sum = 0;
        for (size_t i = 3; i < p.size(); i += 4) sum += p[i];
        return sum / 255.0 / static_cast<double>(p.size() / 4);
    };
    double full = share(icon::render(icon::DRAWN_SIZE));
    for (int size : icon::THEME_SIZES) EXPECT_NEAR(share(icon::render(size)), full, 0.005) << size;
}

TEST(Icon, SizesOutsideTheRangeGiveNothing) {
    EXPECT_TRUE(icon::render(0).empty());
    EXPECT_TRUE(icon::render(-16).empty());
    EXPECT_TRUE(icon::render(icon::MAX_SIZE + 1).empty());
    EXPECT_EQ(icon::render(icon::MAX_SIZE).size(), size_t(icon::MAX_SIZE) * icon::MAX_SIZE * 4);
}

// A launcher may cut any shape that keeps the central circle of 80 % of the
// side: the maskable icon is opaque everywhere, black outside that circle,
// and the drawing inside it reaches out to it (not shrunk to a speck).
TEST(Icon, MaskableIconKeepsTheDrawingInsideTheSafeCircle) {
    for (int n : {192, 512}) {
        SCOPED_TRACE(n);
        Pixels p = icon::render_maskable(n);
        ASSERT_EQ(p.size(), size_t(n) * n * 4);
        double farthest = 0;
        int blue = 0;
        for (int y = 0; y < n; y++)
            for (int x = 0; x < n; x++) {
                const uint8_t* px = at(p, n, x, y);
                ASSERT_EQ(px[3], 255) << x << "," << y;
                if (px[0] == 0 && px[1] == 0 && px[2] == 0) continue;
                blue += (uint32_t(px[0]) << 16 | px[1] << 8 | px[2]) == pc::palette[BLUE];
                farthest = std::max(farthest, std::hypot(x + 0.5 - n / 2.0, y + 0.5 - n / 2.0));
            }
        EXPECT_LE(farthest, 0.4 * n + 1);  // the edge pixel of a corner, partly covered
        EXPECT_GT(farthest, 0.37 * n);
        EXPECT_GT(blue, n * n / 15);  // the triangle's face
    }
    EXPECT_TRUE(icon::render_maskable(0).empty());
}

// The window's icon may be made while the game's screen is up: the screen,
// its changed flag and the sticky drawing settings come back untouched.
TEST(Icon, PutsTheScreenAndTheDrawingSettingsBack) {
    pc::power_on();
    setcolor(LIGHTGREEN);
    setfillstyle(FILL_SOLID, CYAN);
    moveto(17, 23);
    const int box[8] = {100, 100, 500, 100, 500, 400, 100, 400};
    fillpoly(4, box);
    pc::video.changed = false;
    auto before = std::make_unique<pc::Video>(pc::video);

    icon::render(64);

    EXPECT_EQ(std::memcmp(before.get(), &pc::video, sizeof pc::video), 0);
    EXPECT_EQ(getcolor(), LIGHTGREEN);
    EXPECT_EQ(getx(), 17);
    EXPECT_EQ(gety(), 23);
    // The fill is still cyan: a new shape is drawn in it.
    fillpoly(4, box);
    EXPECT_EQ(pc::video.pixels[250][300], CYAN);
}

}  // namespace
