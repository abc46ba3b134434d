// The screen's texts as the page receives them: JSON in reading order, the
// typed characters a player can echo made safe and readable.
#include "platform/web/screen_json.h"

#include <gtest/gtest.h>

#include "graphics/graphics.h"
#include "platform/screen_text.h"
#include "tests/display/screen_test.h"

namespace {

TEST(ScreenJson, TextsInReadingOrderAndTheBoardEscaped) {
    std::string json;
    script::ScriptHost h;
    screen_test::run_on_screen(h, [&] {
        settextjustify(JUSTIFY_LEFT, 1);
        outtextxy(0, 100, "Input Y Coordinate:");
        moveto(0, 70);
        outtext("Input X Coordinate:");
        outtext("\"");  // echoes of what a player may type
        outtextxy(160, 70, "\\");
        outtextxy(180, 70, "\xe9\r!");
        screen_text::describe("1 peg at 4 0.\nNo empty hole.");
        json = web::screen_json();
    });
    EXPECT_EQ(json,
              "{\"texts\":[{\"text\":\"Input X Coordinate:\",\"x\":0,\"y\":66},"
              "{\"text\":\"\\\"\",\"x\":152,\"y\":66},{\"text\":\"\\\\\",\"x\":160,\"y\":66},"
              "{\"text\":\"\xc3\xa9 !\",\"x\":180,\"y\":66},"
              "{\"text\":\"Input Y Coordinate:\",\"x\":0,\"y\":96}],"
              "\"board\":\"1 peg at 4 0.\\nNo empty hole.\"}");
}

TEST(ScreenJson, AClearedScreenHasNoTexts) {
    std::string json;
    script::ScriptHost h;
    screen_test::run_on_screen(h, [&] {
        outtextxy(10, 10, "Zarnel Game");
        screen_text::describe("words");
        cleardevice();
        json = web::screen_json();
    });
    EXPECT_EQ(json, "{\"texts\":[],\"board\":\"\"}");
}

}  // namespace
