// The picture's fit in a room: whole-number scales where they give up
// little, filled otherwise, and less given up on a dense screen.
#include "platform/picture_fit.h"

#include <gtest/gtest.h>

namespace {

struct FitCase {
    int room_w, room_h;
    bool dense;
    int w, h, whole;
};

// clang-format off
const FitCase CASES[] = {
    {1280, 1024, false, 1280,  960, 2},  // 2x gives up 9 % of the area
    {1920, 1080, false, 1440, 1080, 0},  // 2x would give up 21 %: filled
    { 640,  480, false,  640,  480, 1},
    { 700,  500, false,  640,  480, 1},  // 1x gives up 16 %
    { 300,  200, false,  267,  200, 0},  // under 1x: filled
    {1360, 1020, true,  1360, 1020, 0},  // dense: 2x is 6 % narrower, filled
    {1300, 1000, true,  1280,  960, 2},  // dense: 2x is 1.5 % narrower
    {1280, 1024, true,  1280,  960, 2},  // the room's own width
    {   0,    0, false,    1,    1, 0},  // no room counts as one pixel
};
// clang-format on

TEST(PictureFit, WholeWhereItGivesUpLittle) {
    for (const FitCase& c : CASES) {
        picture_fit::Size s = picture_fit::in_room(c.room_w, c.room_h, c.dense);
        EXPECT_EQ(s.w, c.w) << c.room_w << " x " << c.room_h << (c.dense ? " dense" : "");
        EXPECT_EQ(s.h, c.h) << c.room_w << " x " << c.room_h << (c.dense ? " dense" : "");
        EXPECT_EQ(s.whole, c.whole) << c.room_w << " x " << c.room_h << (c.dense ? " dense" : "");
    }
}

}  // namespace
