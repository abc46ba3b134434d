// What the game publishes at each kind of wait, as a whole program plays:
// the open wait's kind, what a tap does there, its commands (only what that
// wait really does), the prompt, the status, and lines a reader hears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/move_entry.h"
#include "platform/offer.h"
#include "platform/screen_lines.h"
#include "tests/game/game_script.h"

namespace {

using game_test::Player;

// What one look saw: the first three strings come from the open offer, the rest from the screen
// reading. WAITS holds the expected values under the same field names.
struct Published {
    std::string kind, tap, commands, prompt, status;
    std::vector<std::string> lines;
};

// The open offer's commands as "key label" pairs, keypad keys marked with a #.
Published now() {
    // This buffer is reused by each call. Its text is copied into p's own strings, so a snapshot
    // taken at one wait is not changed by the next read.
    static screen_lines::Reading r;
    screen_lines::read(r);
    Published p;
    p.prompt = r.prompt;
    p.status = r.status;
    for (int i = 0; i < r.count; i++) p.lines.push_back(r.lines[i]);
    // With no offer open, kind, tap and commands stay empty while the prompt, status and lines are
    // still filled.
    if (const offer::Table* t = offer::open()) {
        p.kind = t->kind;
        p.tap = t->tap;
        for (int i = 0; i < t->count; i++) {
            // The key itself is written out, so the space bar shows as a space before the
            // separating space: its command reads "  Next", with two leading spaces.
            const offer::Command& c = t->commands[i];
            p.commands +=
                std::string(p.commands.empty() ? "" : ", ") + (c.keypad ? "#" : "") + c.key + " " + c.label;
        }
    }
    return p;
}

// Compares whole lines, so a line that merely contains the text does not count.
bool has_line(const Published& p, const std::string& line) {
    for (const std::string& l : p.lines)
        if (l == line) return true;
    return false;
}

const std::string KEYPAD = "7 up-left, 9 up-right, 4 left, 6 right, 1 down-left, 3 down-right";
// The same six directions as commands. The comparison is on one joined string, so their order
// matters too.
const std::string DIRECTIONS = "#7 up-left, #9 up-right, #4 left, #6 right, #1 down-left, #3 down-right";
const std::string STILL = "Still more solutions...";

// One expected wait. The strings from kind to status must match in full, so an empty one demands
// that nothing is published there; what only labels a failure.
struct Wait {
    const char* what;
    std::string kind, tap, commands, prompt, status;
    std::vector<std::string> lines;  // some of the lines, each in full
};

// clang-format off
const std::vector<Wait> WAITS = {
    {"the starting hole", "start-hole", "Tap the hole that starts empty.", "",
     "Input X Coordinate of empty hole to start at:", "",
     {"Board: 15 pegs and no empty hole, in 5 rows of 1 to 5 holes."}},
    {"its row, typed", "start-hole", "", "", "Input Y Coordinate of empty hole to start at:", "",
     {"hole to start at:4"}},
    {"a move", "move", "Tap the peg to move, or a button.", "h Hint, s Solve, u Undo, q Quit",
     "Input X Coordinate:", STILL, {STILL, "Row 0: 4\xc2\xa0" "0 empty."}},
    {"the row", "row", "", "h Hint, s Solve, q Quit", "Input Y Coordinate:", STILL, {"Input X Coordinate:2"}},
    {"the direction", "direction", "Tap the hole to jump to.", "h Hint, s Solve, q Quit, " + DIRECTIONS,
     "Input direction to move:", STILL, {KEYPAD, "Input Y Coordinate:2"}},
    {"an invalid move", "continue", "Tap to continue.", "  Continue", "Invalid move! Press a key to continue...",
     STILL, {"Invalid move!"}},
    {"the dialog after the rating", "dialog", "Tap Yes or No.", "y Yes, n No", "Play again?",
     "No comment...", {"No comment..."}},
    {"the replay", "replay", "Tap to see the next move.", "  Next, q Quit", "Click or hit a key to see next move.",
     "", {"Click or hit a key to", "see next move."}},
    {"the end of a set", "next-set", "Tap to continue.", "  Next", "Next solution set.", "", {}},
    {"the next set, after q", "replay", "Tap to see the next move.", "  Next, q Quit",
     "Click or hit a key to see next move.", "", {}},
    {"the dialog after the replay", "dialog", "Tap Yes or No.", "y Yes, n No", "Play again?", "", {}},
};
// clang-format on

TEST(Published, EveryKindOfWaitOffersWhatItDoes) {
    script::ScriptHost h;
    Player p(h);
    std::vector<Published> seen;
    // This only queues a look. now() runs later, inside run_game, so seen stays empty until then
    // and must outlive the run.
    auto look = [&] { p.look([&] { seen.push_back(now()); }); };
    look();
    p.key('4');
    look();
    p.key('0');
    look();
    p.key('2');
    look();
    p.key('2');
    look();
    p.key('5');  // no direction: rejected
    look();
    // The space answers the invalid-move wait, and q then quits from move entry, which brings the
    // rating and the dialog.
    p.key(' ').key('q');
    look();
    p.keys("y40s");
    look();
    // Going from 14 pegs to one takes 13 jumps, and the first board has a wait of its own: 1 + 13
    // = 14 keys, which leaves the game at "Next solution set."
    for (int i = 0; i < 14; i++) p.key(' ');  // the set's first board and its 13 jumps
    look();
    p.key('q');  // goes on here
    look();
    // The same key at a replay wait ends the replay and brings the dialog.
    p.key('q');
    look();
    p.key('n');
    EXPECT_EQ(game_test::run_game(h), script::Outcome::Returned);
    // The loop below pairs the looks with WAITS by index, so a look added or removed above needs
    // the same change in the table.
    ASSERT_EQ(seen.size(), WAITS.size());
    for (size_t i = 0; i < WAITS.size(); i++) {
        const Wait& w = WAITS[i];
        const Published& s = seen[i];
        SCOPED_TRACE(w.what);
        EXPECT_EQ(s.kind, w.kind);
        EXPECT_EQ(s.tap, w.tap);
        EXPECT_EQ(s.commands, w.commands);
        EXPECT_EQ(s.prompt, w.prompt);
        EXPECT_EQ(s.status, w.status);
        for (const std::string& l : w.lines) EXPECT_TRUE(has_line(s, l)) << l;
        // These checks cover each line heard at each wait, not just those listed in WAITS.
        for (const std::string& l : s.lines) {
            EXPECT_EQ(l.find("7 9"), std::string::npos) << "the keypad drawn as symbols: " << l;
            EXPECT_NE(l, "0") << "an axis label";
            EXPECT_EQ(l.find('['), std::string::npos) << "a button, heard as a command instead: " << l;
        }
    }
    EXPECT_EQ(offer::open(), nullptr) << "no wait is open once the program has ended";
}

// With no solution left move entry offers no Hint or Solve, and after the
// first prompt no Undo.
TEST(Published, NoHintOrSolveWithoutASolution) {
    script::ScriptHost h;
    Player p(h);
    std::vector<Published> seen;
    p.look([&] { seen.push_back(now()); });
    p.key('2');
    p.look([&] { seen.push_back(now()); });
    p.key('2');
    p.look([&] { seen.push_back(now()); });
    p.key('q');
    // Runs getmove alone on a prepared board, so the script starts at the column prompt, with no
    // title or starting-hole entry to answer.
    script::Outcome o = screen_test::run_on_screen(h, [] {
        screen_test::start_position(4, 0);
        // The start with (4, 0) empty does have solutions, as the replay in the test above shows.
        // It is this zero, not the board, that makes the no-solution case.
        Solve = 0;
        getmove();
    });
    EXPECT_EQ(o, script::Outcome::Returned);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].commands, "u Undo, q Quit");
    EXPECT_EQ(seen[1].commands, "q Quit");
    EXPECT_EQ(seen[2].commands, "q Quit, " + DIRECTIONS);
}

}  // namespace
