// What the screen says and offers as the page receives it: the lines, the
// prompt, the status, the open wait's offer and its commands, and the text
// record, the characters a player can echo made safe and readable.
#include "platform/web/screen_json.h"

#include <gtest/gtest.h>

#include "graphics/graphics.h"
#include "platform/offer.h"
#include "platform/screen_text.h"
#include "tests/display/screen_test.h"

namespace {

constexpr offer::Command COMMANDS[] = {{"h", "Hint"}, {"9", "up-right", true}, {"\"", "a \"quote\""}};
constexpr offer::Table WAIT = offer::table("direction", "Tap the hole to jump to.", COMMANDS);

TEST(ScreenJson, LinesPromptStatusOfferAndTheRecordEscaped) {
    std::string json;
    script::ScriptHost h;
    screen_test::run_on_screen(h, [&] {
        settextjustify(JUSTIFY_LEFT, 1);
        {
            screen_text::Marking status(screen_text::Role::Status);
            outtextxy(0, 100, "Still more solutions...");
        }
        {
            screen_text::Marking prompt(screen_text::Role::Prompt);
            moveto(0, 70);
            outtext("Input X Coordinate:");
        }
        outtext("\"");  // echoes of what a player may type
        outtextxy(160, 70, "\\");
        outtextxy(180, 70, "\xe9\r!");
        screen_text::describe(
            "Board: 1 peg.\nRow 0: 4\xc2\xa0"
            "0 peg.");
        offer::Scope open(WAIT);
        json = web::screen_json();
    });
    EXPECT_EQ(json,
              "{\"lines\":[\"Input X Coordinate:\\\"\\\\ \xc3\xa9 !\",\"Still more solutions...\","
              "\"Board: 1 peg.\",\"Row 0: 4\xc2\xa0"
              "0 peg.\"],"
              "\"prompt\":\"Input X Coordinate:\\\"\\\\ \xc3\xa9 !\",\"status\":\"Still more solutions...\","
              "\"offer\":\"direction\",\"tap\":\"Tap the hole to jump to.\","
              "\"commands\":[{\"key\":\"h\",\"label\":\"Hint\"},{\"key\":\"9\",\"keypad\":true,\"label\":"
              "\"up-right\"},"
              "{\"key\":\"\\\"\",\"label\":\"a \\\"quote\\\"\"}],\"ended\":false,"
              "\"texts\":[{\"text\":\"Input X Coordinate:\",\"x\":0,\"y\":66},"
              "{\"text\":\"\\\"\",\"x\":152,\"y\":66},{\"text\":\"\\\\\",\"x\":160,\"y\":66},"
              "{\"text\":\"\xc3\xa9 !\",\"x\":180,\"y\":66},"
              "{\"text\":\"Still more solutions...\",\"x\":0,\"y\":96}],"
              "\"board\":\"Board: 1 peg.\\nRow 0: 4\xc2\xa0"
              "0 peg.\"}");
}

// No wait open, and the end: nothing offered; a cleared screen says nothing.
TEST(ScreenJson, NothingOpenAndTheEnd) {
    std::string title, ended;
    script::ScriptHost h;
    screen_test::run_on_screen(h, [&] {
        outtextxy(10, 10, "Zarnel Game");
        title = web::screen_json();
        offer::Scope open(WAIT);
        cleardevice();
        ended = web::screen_json(true);
    });
    EXPECT_EQ(title,
              "{\"lines\":[\"Zarnel Game\"],\"prompt\":\"\",\"status\":\"\",\"offer\":\"\",\"tap\":\"\","
              "\"commands\":[],\"ended\":false,\"texts\":[{\"text\":\"Zarnel Game\",\"x\":10,\"y\":10}],"
              "\"board\":\"\"}");
    EXPECT_EQ(ended,
              "{\"lines\":[],\"prompt\":\"\",\"status\":\"\",\"offer\":\"\",\"tap\":\"\",\"commands\":[],"
              "\"ended\":true,\"texts\":[],\"board\":\"\"}");
}

}  // namespace
