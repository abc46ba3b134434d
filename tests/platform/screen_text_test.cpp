// The record of the screen's texts, fed by the graphics operations on the
// script backend: texts drawn, covered by later drawing, drawn again.
#include "platform/screen_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "platform/pc.h"
#include "platform/script/script_host.h"
#include "tests/platform/text_screen.h"

namespace {

// The record as "text@x,y" in reading order (x, y: the cell's top left).
std::vector<std::string> record() {
    std::vector<std::string> out;
    for (int i = 0; i < screen_text::count(); i++) {
        const screen_text::Text& t = screen_text::at(i);
        out.push_back(std::string(t.text) + "@" + std::to_string(t.cell.x0) + "," +
                      std::to_string(t.cell.y0));
    }
    return out;
}

using text_screen::on_screen;

using strings = std::vector<std::string>;

TEST(ScreenText, TextsDrawnAreKeptInReadingOrder) {
    on_screen([] {
        outtextxy(420, 120, "Still more solutions...");
        moveto(0, 70);
        outtext("Input X Coordinate:");
        outtext("4");  // the echo, right after its prompt
        outtextxy(0, 100, "Input Y Coordinate:");
        settextjustify(JUSTIFY_CENTER, JUSTIFY_TOP);
        outtextxy(69, 0, "0");
        settextstyle(FONT_BOLD, TEXT_HORIZONTAL, 2);
        settextjustify(JUSTIFY_CENTER, 1);
        outtextxy(261, 232, "Play again?");
        EXPECT_EQ(record(),
                  (strings{"0@65,0", "Input X Coordinate:@0,66", "4@152,66", "Input Y Coordinate:@0,96",
                           "Still more solutions...@420,116", record().at(5)}));
        EXPECT_EQ(std::string(screen_text::at(5).text), "Play again?");
        const screen_text::Text& bold = screen_text::at(5);
        EXPECT_LT(bold.cell.x0, 261);
        EXPECT_GT(bold.cell.x1, 261);
        // The lit pixels lie inside the cell.
        EXPECT_GE(bold.ink.x0, bold.cell.x0 - 2);
        EXPECT_LE(bold.ink.x1, bold.cell.x1 + 2);
        EXPECT_GE(bold.ink.y0, bold.cell.y0);
        EXPECT_LE(bold.ink.y1, bold.cell.y1);
    });
}

// Each drawing operation that paints over a text's pixels takes it out;
// drawing beside them leaves it. "Invalid move!" lights x 269 on, y 235..241.
TEST(ScreenText, DrawingOverATextTakesItOut) {
    struct drawing {
        const char* what;
        std::function<void()> draw;
        bool covers;
    };
    const drawing cases[] = {
        {"a box over it", [] { bar3d(300, 200, 340, 260, 1, 1); }, true},
        {"a box below it", [] { bar3d(300, 245, 340, 260, 1, 1); }, false},
        {"an ellipse over one letter", [] { fillellipse(270, 238, 3, 3); }, true},
        {"a polygon over it",
         [] {
             static const int p[] = {200, 200, 400, 200, 300, 300};
             fillpoly(3, p);
         },
         true},
        {"a line across it", [] { line(250, 238, 400, 238); }, true},
        {"a line just left of it", [] { line(268, 200, 268, 300); }, false},
        {"one pixel on it", [] { putpixel(300, 237, 4); }, true},
        {"one pixel just above it", [] { putpixel(300, 234, 4); }, false},
        {"a text over it", [] { outtextxy(330, 240, "!!"); }, true},
        {"a text on the next line", [] { outtextxy(319, 251, "Press a key to continue..."); }, false},
        {"the screen cleared", [] { cleardevice(); }, true},
    };
    for (const drawing& c : cases) {
        SCOPED_TRACE(c.what);
        on_screen([&] {
            settextjustify(JUSTIFY_CENTER, 1);
            setcolor(4);
            outtextxy(319, 239, "Invalid move!");
            ASSERT_EQ(screen_text::count(), 1);
            const screen_text::Box ink = screen_text::at(0).ink;
            EXPECT_EQ(ink.x0, 269);
            EXPECT_EQ(ink.y0, 235);
            EXPECT_EQ(ink.y1, 241);
            uint32_t before = screen_text::version();
            c.draw();
            bool kept = false;
            for (int i = 0; i < screen_text::count(); i++)
                kept = kept || std::string(screen_text::at(i).text) == "Invalid move!";
            EXPECT_EQ(kept, !c.covers);
            if (c.covers) {
                EXPECT_NE(screen_text::version(), before);
            }
        });
    }
}

// The replay draws its prompt in white, then again in blue over it; after a
// clear it is drawn afresh. Each time the record holds it once.
TEST(ScreenText, ATextDrawnAgainIsRecordedOnce) {
    on_screen([] {
        setcolor(15);
        outtextxy(10, 70, "Click or hit a key to");
        outtextxy(10, 80, "see next move.");
        setcolor(1);
        outtextxy(10, 70, "Click or hit a key to");
        outtextxy(10, 80, "see next move.");
        EXPECT_EQ(record(), (strings{"Click or hit a key to@10,66", "see next move.@10,76"}));
        cleardevice();
        EXPECT_EQ(screen_text::count(), 0);
        outtextxy(10, 90, "Next solution set.");
        EXPECT_EQ(record(), (strings{"Next solution set.@10,86"}));
    });
}

TEST(ScreenText, NothingLitIsNothingRecorded) {
    on_screen([] {
        outtextxy(0, 70, "   ");
        outtextxy(700, 70, "off the screen");
        outtextxy(0, 70, "");
        EXPECT_EQ(screen_text::count(), 0);
    });
}

TEST(ScreenText, TheDescriptionLastsUntilTheScreenIsCleared) {
    on_screen([] {
        screen_text::describe("14 pegs");
        uint32_t v = screen_text::version();
        screen_text::describe("14 pegs");
        EXPECT_EQ(screen_text::version(), v) << "the same words again are no change";
        putpixel(10, 10, 15);
        EXPECT_STREQ(screen_text::description(), "14 pegs");
        cleardevice();
        EXPECT_STREQ(screen_text::description(), "");
    });
}

// A screen with more texts than the record holds loses the oldest first.
TEST(ScreenText, AFullRecordLetsTheOldestTextGo) {
    on_screen([] {
        for (int i = 0; i <= screen_text::MAX_TEXTS; i++)
            outtextxy((i % 8) * 80, 4 + (i / 8) * 10, ("t" + std::to_string(i)).c_str());
        ASSERT_EQ(screen_text::count(), screen_text::MAX_TEXTS);
        EXPECT_STREQ(screen_text::at(0).text, "t1");
        EXPECT_STREQ(screen_text::at(screen_text::MAX_TEXTS - 1).text, "t64");
    });
}

TEST(ScreenText, ReadableTextShowsWhatTheFontsDraw) {
    EXPECT_EQ(screen_text::readable("[Y]es"), "[Y]es");
    EXPECT_EQ(screen_text::readable("\r"), " ");  // an echoed Enter draws a blank
    EXPECT_EQ(screen_text::readable("\x7f\x9b"), "  ");
    EXPECT_EQ(screen_text::readable("\xe9t\xe9"), "\xc3\xa9t\xc3\xa9");  // ISO 8859-1
}

}  // namespace
