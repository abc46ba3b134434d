// The lines a person reads, made from the text record: labels skipped, a
// drawing read once as its words, texts joined into lines, the newest
// prompt and status, and a screen too full for the fixed buffers.
#include "platform/screen_lines.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "platform/screen_text.h"
#include "platform/script/script_host.h"
#include "tests/platform/text_screen.h"

namespace {

using screen_text::Marking;
using screen_text::Role;

screen_lines::Reading reading;

std::vector<std::string> lines() {
    screen_lines::read(reading);
    return std::vector<std::string>(reading.lines, reading.lines + reading.count);
}

using text_screen::on_screen;

TEST(ScreenLines, ReadingOrderWithoutLabelsAndTheFigureInWords) {
    std::vector<std::string> got, after_cover;
    std::string prompt, status, later_prompt;
    int taken_out = 0;
    on_screen([&] {
        {
            Marking skipped(Role::Label);
            outtextxy(632, 150, "1");
        }
        {
            Marking figure(Role::Figure, "7 up-left, 9 up-right");
            outtextxy(500, 50, "7   9");
            outtextxy(500, 58, "\\ /");
        }
        {
            Marking verdict(Role::Status);
            outtextxy(420, 120, "Still more solutions...");
        }
        {
            Marking asks(Role::Prompt);
            moveto(0, 70);
            outtext("Input X Coordinate of empty");
            moveto(0, 85);
            outtext("hole to start at:");
        }
        outtext("4");                      // an echo, right after its prompt: no blank
        outtextxy(300, 85, "  apart   ");  // a text further on: one blank, blanks run together
        screen_text::describe("Board: 1 peg.\nRow 0: 4 0 peg.");
        got = lines();
        prompt = reading.prompt;
        status = reading.status;
        // The figure's first line drawn over: it is read where the rest stands.
        int texts = screen_text::count();
        putpixel(502, 50, 0);
        taken_out = texts - screen_text::count();
        after_cover = lines();
        {
            Marking asks(Role::Prompt);
            outtextxy(0, 130, "Input direction to move: ");
        }
        screen_lines::read(reading);
        later_prompt = reading.prompt;
    });
    EXPECT_EQ(got, (std::vector<std::string>{"7 up-left, 9 up-right", "Input X Coordinate of empty",
                                             "hole to start at:4 apart", "Still more solutions...",
                                             "Board: 1 peg.", "Row 0: 4 0 peg."}));
    EXPECT_EQ(prompt, "Input X Coordinate of empty hole to start at:4 apart");
    EXPECT_EQ(status, "Still more solutions...");
    EXPECT_EQ(taken_out, 1);
    EXPECT_EQ(after_cover[0], "7 up-left, 9 up-right");
    EXPECT_EQ(later_prompt, "Input direction to move:") << "the newest prompt asks now";
}

// More texts than lines fit: the first ones are kept, nothing overflows.
TEST(ScreenLines, AFullScreenKeepsWhatFits) {
    int count = -1;
    size_t longest = 0;
    on_screen([&] {
        for (int y = 0; y < 64; y++) outtextxy(0, 4 + 7 * y, std::string(79, 'x').c_str());
        std::string words;
        for (int i = 0; i < 60; i++) words += "a line of the board's words\n";
        screen_text::describe(words.c_str());
        screen_lines::read(reading);
        count = reading.count;
        for (int i = 0; i < reading.count; i++)
            longest = std::max(longest, std::string(reading.lines[i]).size());
    });
    EXPECT_EQ(count, screen_lines::MAX_LINES);
    EXPECT_LE(longest, static_cast<size_t>(screen_lines::MAX_LINE));
}

}  // namespace
