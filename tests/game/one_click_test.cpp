// One press is one click: a press held for 8 to 2,000 polls on each command
// button, on the dialog, on a peg and its landing hole and on the invalid-move
// message does its one thing, and the next separate click works at once.
#include "tests/game/game_script.h"

#include <vector>

using namespace game_test;

namespace {

// The screen the program waits at, and the board, seen at a look.
struct Seen {
    // Copies taken while the game runs, so the checks can read them after it has ended and even
    // after another game has replaced the board.
    std::string pos;
    int pegs = 0;
    bool dialog = false, start_screen = false, replay_prompt = false, x_prompt = false;
};

// Tells the screens apart by sampled pixels. The replay prompt needs (95, 50) black and the X
// prompt needs it not black, so one look cannot report both. The start screen needs (40, 45)
// black, where the replay prompt needs it white.
Seen seen_now() {
    Seen s;
    s.pos = position();
    s.pegs = totalpegs();
    s.dialog = dialog_shown();
    // More than 40 white pixels in the strip count as a line of text, so the check does not depend
    // on the exact wording.
    bool prompt_line = count_in(0, 66, 150, 74, WHITE) > 40;
    bool quit_face_only = pixel(95, 50) == BLACK && pixel(40, 45) == WHITE;
    s.replay_prompt = quit_face_only && count_in(10, 66, 180, 84, WHITE) > 40;
    s.start_screen = !s.dialog && pixel(40, 45) == BLACK && prompt_line;
    s.x_prompt = !s.dialog && pixel(95, 50) != BLACK && prompt_line;
    return s;
}

// Stands in x2 only; y2 is then ignored.
constexpr int NO_SECOND = -1;

// One row of the table: a script that brings the game to a wait, the press to hold there, and the
// ordinary click that follows it.
struct held_case {
    const char* name;
    void (*to_the_wait)(Player&);
    int x, y;  // where the press is held
    // What the held press did, then what the next ordinary click at (x2, y2)
    // did (NO_SECOND: there is none, the program has ended).
    void (*expect_held)(const Seen&);
    int x2, y2;
    void (*expect_next)(const Seen&);
    bool next_ends_program = false;  // the next click is the dialog's [N]o
};

// Five jumps from 14 pegs leave 9. In this position the table presses Quit at x = 40, where a
// solvable board has Solve.
void first_four_then_stuck(Player& p) {
    p.keys("40");
    for (int i = 0; i < 4; i++) p.move(winning_game[i].xy, winning_game[i].keypad);
    p.move("53", '4');  // the solver finds no way down from here
}

std::string start_board() { return start_position(4, 0); }
// Plays a whole game on its first call and returns the kept string afterwards. That game resets
// the shared board, so call this only once the game under test has finished, never from a look.
std::string one_jump() {
    static std::string after = [] {
        std::string pos;
        {
            script::ScriptHost h;
            Player p(h);
            p.keys("40").move(winning_game[0].xy, winning_game[0].keypad);
            p.look([&] { pos = position(); });
            run_game(h);
        }
        return pos;
    }();
    return after;
}

void at_replay_start(const Seen& s) {
    EXPECT_TRUE(s.replay_prompt) << "the replay waits at its first prompt";
    EXPECT_EQ(s.pos, start_board()) << "no jump was played unseen";
}
void replay_one_jump(const Seen& s) { EXPECT_EQ(s.pos, one_jump()) << "the next click plays one jump"; }
// The start leaves 14 pegs and each jump removes one, so 13 means exactly one hint was played. A
// press that repeated would leave fewer.
void one_hint_jump(const Seen& s) {
    EXPECT_EQ(s.pegs, 13) << "one jump, not more";
    EXPECT_TRUE(s.x_prompt);
}
void second_hint_jump(const Seen& s) {
    EXPECT_EQ(s.pegs, 12) << "the next click gives the next hint";
    EXPECT_TRUE(s.x_prompt);
}
void dialog_waits(const Seen& s) { EXPECT_TRUE(s.dialog) << "the dialog waits for an answer of its own"; }
// Also serves as a marker: the test compares expect_held with this function's address to pick the
// row whose second click is held too. An equivalent lambda in the table would not match.
void nothing(const Seen&) {}
void undone(const Seen& s) {
    EXPECT_EQ(s.pos, one_jump()) << "the last move was taken back";
    EXPECT_TRUE(s.x_prompt);
}
// Two moves leave 12 pegs, the undo gives 13, and the hint brings it back to 12.
void next_hint_after_undo(const Seen& s) { EXPECT_EQ(s.pegs, 12) << "the next click (Hint) plays one jump"; }
void fresh_start_screen(const Seen& s) {
    EXPECT_TRUE(s.start_screen) << "the starting-hole screen waits";
    EXPECT_EQ(s.pos, std::string(15, CELL_PEG)) << "with all fifteen pegs: no hole chosen";
}
void hole_chosen(const Seen& s) {
    EXPECT_EQ(s.pos, start_position(6, 2)) << "the next click chose the hole";
    EXPECT_TRUE(s.x_prompt);
}
void jumped_once(const Seen& s) {
    EXPECT_EQ(s.pos, one_jump()) << "the peg and its landing hole made one move";
    EXPECT_TRUE(s.x_prompt);
}
void back_at_x_prompt(const Seen& s) {
    EXPECT_EQ(s.pos, start_board());
    EXPECT_TRUE(s.x_prompt) << "the message was dismissed; the next turn waits";
}

// GoogleTest finds this by argument-dependent lookup and shows a failing case by its name instead
// of the struct's raw bytes.
void PrintTo(const held_case& c, std::ostream* os) { *os << c.name; }

// Rows that leave out the last field get false for next_ends_program.
const held_case held_cases[] = {
    {"SolveLeftHalf", [](Player& p) { p.keys("40"); }, 50, 38, at_replay_start, 500, 300, replay_one_jump},
    {"SolveRightHalf", [](Player& p) { p.keys("40"); }, 95, 38, at_replay_start, 500, 300, replay_one_jump},
    {"Hint", [](Player& p) { p.keys("40"); }, 150, 38, one_hint_jump, 150, 38, second_hint_jump},
    {"QuitSolvable", [](Player& p) { p.keys("40"); }, 240, 38, dialog_waits, 520, 240, nothing, true},
    {"QuitUnsolvable", first_four_then_stuck, 40, 38, dialog_waits, 520, 240, nothing, true},
    {"Undo",
     [](Player& p) {
         p.keys("40").move(winning_game[0].xy, winning_game[0].keypad);
         p.move(winning_game[1].xy, winning_game[1].keypad);
     },
     400, 38, undone, 150, 38, next_hint_after_undo},
    {"ReplayQuit", [](Player& p) { p.keys("40s"); }, 40, 37, dialog_waits, 520, 240, nothing, true},
    {"Yes", [](Player& p) { p.keys("40q"); }, 420, 240, fresh_start_screen, 443, 250, hole_chosen},
    {"No", [](Player& p) { p.keys("40q"); }, 520, 240, nothing, NO_SECOND, 0, nothing},
    {"PegThenLandingHole", [](Player& p) { p.keys("40"); }, 195, 250, nothing, 319, 50, jumped_once},
    {"InvalidMoveMessage",
     [](Player& p) { p.keys("40").click(195, 250).click(195, 250); },  // the peg, then its own hole
     500, 400, back_at_x_prompt, 150, 38, one_hint_jump},
};

// Takes its parameter through WithParamInterface because the fixture base is already GameTest.
class HeldClick : public GameTest, public testing::WithParamInterface<std::tuple<held_case, int>> {};

// The script is queued first and nothing is played until run_game. The looks write to locals by
// reference, so those must outlive the run.
TEST_P(HeldClick, DoesItsOneThingAndTheNextClickWorks) {
    const auto& [c, hold] = GetParam();
    script::ScriptHost h;
    Player p(h);
    c.to_the_wait(p);
    h.wait(100).move_to(c.x, c.y).press(1, hold).release();
    Seen held, next;
    // Without these flags, a look that never ran would pass for a real one showing an empty board.
    bool looked_held = false, looked_next = false;
    p.look([&] {
        held = seen_now();
        looked_held = true;
    });
    if (c.x2 != NO_SECOND) {
        // The landing hole of a held peg click is held as long.
        if (c.expect_held == nothing && c.expect_next == jumped_once)
            h.wait(100).move_to(c.x2, c.y2).press(1, hold).release();
        else
            p.click(c.x2, c.y2);
        p.look([&] {
            next = seen_now();
            looked_next = true;
        });
    }
    script::Outcome outcome = run_game(h);
    // Must come before the looked_held check: the held press itself ends the program here, so no
    // look is expected to run.
    if (c.x2 == NO_SECOND) {
        EXPECT_EQ(outcome, script::Outcome::Returned) << "[N]o ends the program";
        return;
    }
    ASSERT_TRUE(looked_held) << "the program stopped waiting";
    c.expect_held(held);
    // The program is gone after this click, so the second look is not required and expect_next is
    // not called.
    if (c.next_ends_program) {
        EXPECT_EQ(outcome, script::Outcome::Returned) << "the next click, [N]o, ends the program";
        return;
    }
    ASSERT_TRUE(looked_next) << "the program stopped waiting";
    c.expect_next(next);
}

// Eleven cases at four hold lengths make 44 tests.
INSTANTIATE_TEST_SUITE_P(EveryButton, HeldClick,
                         testing::Combine(testing::ValuesIn(held_cases), testing::Values(8, 40, 200, 2000)),
                         [](const testing::TestParamInfo<std::tuple<held_case, int>>& i) {
                             // Gives names such as Hint_200polls; GoogleTest needs them unique and
                             // made of letters, digits and underscores.
                             return std::string(std::get<0>(i.param).name) + "_" +
                                    std::to_string(std::get<1>(i.param)) + "polls";
                         });

}  // namespace
