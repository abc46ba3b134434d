// What the window says as the screen changes: a new screen whole, then only
// what is new, the prompt last and the commands when the offer changes.
#include "platform/speech/narration.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr offer::Command MOVE_KEYS[] = {{"h", "Hint"}, {"q", "Quit"}};
constexpr offer::Table MOVE = offer::table("move", "", MOVE_KEYS);
constexpr offer::Command DIRECTION_KEYS[] = {{"q", "Quit"}, {"9", "up-right", true}};
constexpr offer::Table DIRECTION = offer::table("direction", "", DIRECTION_KEYS);
constexpr offer::Command GO_ON[] = {{" ", "Continue"}};
constexpr offer::Table CONTINUE = offer::table("continue", "", GO_ON);

// Lines, the last one the prompt.
screen_lines::Reading screen(const std::vector<std::string>& lines) {
    static screen_lines::Reading r;
    r.count = 0;
    for (const std::string& l : lines) {
        std::strcpy(r.lines[r.count], l.c_str());
        r.asks[r.count++] = false;
    }
    r.asks[r.count - 1] = true;
    std::strcpy(r.prompt, lines.back().c_str());
    return r;
}

TEST(Narration, ANewScreenWholeThenWhatIsNew) {
    speech::Narration n;
    const std::vector<std::string> turn = {"Still more solutions...", "Row 0: 4 0 empty.", "Row 1: 3 1 peg.",
                                           "Input X Coordinate:"};
    EXPECT_STREQ(n.next(screen(turn), &MOVE, 1),
                 "Still more solutions... Row 0: 4 0 empty. Row 1: 3 1 peg. Input X Coordinate: Keys: H "
                 "Hint, Q Quit.");
    EXPECT_STREQ(n.next(screen(turn), &MOVE, 1), "") << "a blink is no news";
    EXPECT_STREQ(n.next(screen(turn), nullptr, 1), "") << "nor a poll between two waits";
    EXPECT_STREQ(
        n.next(screen({"Still more solutions...", "Row 0: 4 0 empty.", "Row 1: 3 1 red peg.",
                       "Input direction to move:"}),
               &DIRECTION, 1),
        "Row 1: 3 1 red peg. Input direction to move: Keys: Q Quit, and the keypad's six directions.");
    EXPECT_STREQ(n.next(screen({"Still more solutions...", "Row 0: 4 0 empty.", "Row 1: 3 1 red peg.",
                                "Invalid move! Press a key to continue..."}),
                        &CONTINUE, 1),
                 "Invalid move! Press a key to continue... Keys: any key Continue.");
    // The screen cleared and drawn again keeping half its lines: only the news.
    EXPECT_STREQ(n.next(screen({"Still more solutions...", "Row 0: 4 0 peg.", "Row 1: 3 1 red peg.",
                                "Input X Coordinate:"}),
                        &MOVE, 2),
                 "Row 0: 4 0 peg. Input X Coordinate: Keys: H Hint, Q Quit.");
    // Cleared, and hardly anything kept: read whole.
    EXPECT_STREQ(
        n.next(screen({"Row 0: 4 0 peg.", "Row 1: 3 1 empty.", "Click or hit a key to see next move."}),
               nullptr, 3),
        "Row 0: 4 0 peg. Row 1: 3 1 empty. Click or hit a key to see next move.");
    EXPECT_STREQ(speech::Narration::ended(), "The game has ended.");
}

}  // namespace
