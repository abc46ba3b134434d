// Every picture in pictures/ is what the game draws today: each is drawn again
// as <name>.actual.png in the test's build folder and compared with the
// committed one, palette and pixels. A match removes the new file; a
// difference keeps it beside the test for a person to look at (and to copy
// over the old one, with zarnel_screenshots pictures, when the change is meant).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/platform/png_read.h"
#include "tools/screenshots/pictures.h"

namespace {

class GoldenPictures : public testing::TestWithParam<int> {};

TEST_P(GoldenPictures, DocsPictureIsWhatTheGameDraws) {
    const picture& p = pictures[GetParam()];
    const std::string golden = std::string(PICTURES_DIR) + "/" + p.file;
    std::string actual = p.file;
    actual.replace(actual.rfind(".png"), 4, ".actual.png");
    ASSERT_TRUE(draw_picture(p, actual)) << "could not draw " << p.file;

    indexed_png want, got;
    ASSERT_TRUE(read_png(golden, want)) << "cannot read " << golden;
    ASSERT_TRUE(read_png(actual, got)) << "cannot read " << actual;
    const bool same = want.width == got.width && want.height == got.height && want.indexed == got.indexed &&
                      want.palette == got.palette && want.pixels == got.pixels;
    if (same) {
        std::remove(actual.c_str());
        return;
    }
    int differing = 0;
    if (want.pixels.size() == got.pixels.size())
        for (size_t i = 0; i < want.pixels.size(); i++) differing += want.pixels[i] != got.pixels[i];
    ADD_FAILURE() << p.file << " differs from what the game draws now (" << differing
                  << " pixels); the new picture is " << std::filesystem::absolute(actual).string();
}

INSTANTIATE_TEST_SUITE_P(Docs, GoldenPictures, testing::Range(0, PICTURE_COUNT),
                         [](const testing::TestParamInfo<int>& i) {
                             std::string name = pictures[i.param].file;
                             name = name.substr(0, name.rfind(".png"));
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
