// Whole games through zarnel_main on the script backend: from the starting
// hole to the rating, Undo, Hint, invalid moves, Solve with its replay, and
// the play-again dialog.
#include "tests/game/game_script.h"

#include "game/game_internal.h"
#include "solver/full_solve.h"

#include <algorithm>
#include <ostream>
#include <vector>

using namespace game_test;

namespace {

// The board after the jump from (6, 2) over (5, 1) into the empty apex.
std::string apex_filled_from_the_right() {
    std::string s = start_position(6, 2);
    s[0] = CELL_PEG;
    s[2] = CELL_EMPTY;
    return s;
}

// The colour each cell shows after the first `jumps` jumps of the stored set
// being replayed, worked out from the saved colours: a peg's colour goes
// with it when it jumps.
bool pegs_in_travelling_colours(int jumps) {
    int16_t c[BOARD_W][BOARD_H];
    std::memcpy(c, colorstore, sizeof c);
    for (int j = 0; j < jumps; j++) {
        const move_struct& m = movetble2[j][current_set];
        c[m.tox][m.toy] = c[m.fromx][m.fromy];
    }
    for (const cell_xy& cell : triangle_cells) {
        if (board[cell.x][cell.y] != CELL_PEG || active[cell.x][cell.y]) continue;
        if (peg_colour(cell.x, cell.y) != c[cell.x][cell.y]) return false;
    }
    return true;
}

class WholeGame : public GameTest {};

TEST_F(WholeGame, TypedMovesDownToOnePegAreRatedGenius) {
    script::ScriptHost h;
    Player p(h);
    p.keys("40");
    for (const typed_move& m : winning_game) p.move(m.xy, m.keypad);
    std::string drawn, expected;
    bool dialog = false;
    p.look([&] {
        drawn = red_in_rating_box();
        expected = rating_box_with("You're a genius!");
        dialog = dialog_shown();
    });
    p.key('n');
    EXPECT_EQ(run_game(h), script::Outcome::Returned);
    EXPECT_EQ(totalpegs(), 1);
    EXPECT_EQ(board[4][4], CELL_PEG);
    EXPECT_NE(drawn.find('#'), std::string::npos) << "no red text in the rating box";
    EXPECT_TRUE(drawn == expected) << "the rating box does not hold \"You're a genius!\" in red";
    EXPECT_TRUE(dialog);
}

// Quit at the first prompt of a turn: the rating is for the pegs left then.
struct quit_case {
    int moves;
    const char* text;
};

void PrintTo(const quit_case& c, std::ostream* os) { *os << c.moves << " moves, \"" << c.text << '"'; }
class QuitRating : public WholeGame, public testing::WithParamInterface<quit_case> {};

TEST_P(QuitRating, RatesThePegsLeft) {
    const quit_case& c = GetParam();
    script::ScriptHost h;
    Player p(h);
    p.keys("40");
    for (int i = 0; i < c.moves; i++) p.move(winning_game[i].xy, winning_game[i].keypad);
    p.key('q');
    std::string drawn, expected;
    p.look([&] {
        drawn = red_in_rating_box();
        expected = rating_box_with(c.text);
    });
    p.key('n');
    EXPECT_EQ(run_game(h), script::Outcome::Returned);
    EXPECT_EQ(totalpegs(), 14 - c.moves);
    EXPECT_TRUE(drawn == expected) << "expected \"" << c.text << "\"";
}

INSTANTIATE_TEST_SUITE_P(PegsLeft, QuitRating,
                         testing::Values(quit_case{0, "No comment..."}, quit_case{10, "No comment..."},
                                         quit_case{11, "Nice try... "},
                                         quit_case{12, "You're pretty smart!"}));

TEST_F(WholeGame, AMoveThatLeavesNoJumpEndsTheGameWithTheRating) {
    script::ScriptHost h;
    Player p(h);
    p.keys("40");
    const typed_move to_dead_end[6] = {{"22", '9'}, {"44", '7'}, {"73", '4'},
                                       {"13", '6'}, {"62", '1'}, {"40", '3'}};
    for (const typed_move& m : to_dead_end) p.move(m.xy, m.keypad);
    std::string drawn, expected;
    bool dialog = false;
    p.look([&] {
        drawn = red_in_rating_box();
        expected = rating_box_with("No comment...");
        dialog = dialog_shown();
    });
    p.key('n');
    EXPECT_EQ(run_game(h), script::Outcome::Returned);
    EXPECT_EQ(totalpegs(), 8);
    EXPECT_TRUE(dialog);
    EXPECT_TRUE(drawn == expected) << "the rating for eight pegs";
}

// The rating screen drawn for a board with that many pegs holds the text
// for it, in red in the rating box.
class Rating : public GameTest {};

TEST_F(Rating, TextsByPegsLeft) {
    struct rating_case {
        int pegs;
        const char* text;
    };
    const rating_case cases[] = {
        {1, "You're a genius!"}, {2, "You're pretty smart!"}, {3, "Nice try... "},
        {4, "No comment..."},    {9, "No comment..."},
    };
    for (const rating_case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pegs << " pegs");
        screen_test::start_position();
        int pegs = 0;
        for (const cell_xy& cell : triangle_cells)
            board[cell.x][cell.y] = pegs++ < c.pegs ? CELL_PEG : CELL_EMPTY;
        std::string drawn, expected;
        script::ScriptHost h;
        screen_test::run_on_screen(h, [&] {
            show_rating();
            drawn = red_in_rating_box();
            expected = rating_box_with(c.text);
        });
        EXPECT_NE(drawn.find('#'), std::string::npos) << "no red text in the rating box";
        EXPECT_TRUE(drawn == expected) << "expected \"" << c.text << "\"";
    }
}

TEST_F(WholeGame, UndoRightAfterTheStartKeepsTheGameWithoutANewStartingHole) {
    script::ScriptHost h;
    Player p(h);
    p.keys("40").key('u');
    // Were a starting hole asked for again, "22" would name it.
    p.move("22", '9');
    std::string pos;
    p.look([&] { pos = position(); });
    p.key('q').key('n');
    EXPECT_EQ(run_game(h), script::Outcome::Returned);
    EXPECT_EQ(pos, after_winning_moves(1));
}

TEST_F(WholeGame, UndoAfterAHintRestoresThePositionBeforeTheHintInHomeColours) {
    script::ScriptHost h;
    Player p(h);
    // A typed move first, so that the position before the hint is not the
    // position the turn loop was entered with.
    p.keys("40").move("22", '9').key('h');
    std::string after_hint;
    p.look([&] { after_hint = position(); });
    p.key('u');
    std::string after_undo;
    int colours[HOLES] = {};
    p.look([&] {
        after_undo = position();
        for (int i = 0; i < HOLES; i++) {
            const cell_xy& c = triangle_cells[i];
            colours[i] = board[c.x][c.y] == CELL_PEG ? peg_colour(c.x, c.y) : -1;
        }
    });
    p.key('q').key('n');
    EXPECT_EQ(run_game(h), script::Outcome::Returned);
    EXPECT_EQ(std::count(after_hint.begin(), after_hint.end(), CELL_PEG), 12) << after_hint;
    EXPECT_EQ(after_undo, after_winning_moves(1));
    prepare_color();
    for (int i = 0; i < HOLES; i++) {
        const cell_xy& c = triangle_cells[i];
        if (colours[i] < 0) continue;  // an empty hole
        EXPECT_EQ(colours[i], color[c.x][c.y]) << "peg at (" << int(c.x) << ", " << int(c.y) << ")";
    }
}

// An invalid entry shows its message; whatever dismisses it is not taken as
// the next turn's input, and the turn is played again.
class InvalidMove : public WholeGame, public testing::WithParamInterface<bool> {};

TEST_P(InvalidMove, ShowsTheMessageAndRepeatsTheTurn) {
    bool by_click = GetParam();
    script::ScriptHost h;
    Player p(h);
    p.keys("40").move("22", '5');  // 5 is no direction
    int red_message = 0, red_second_line = 0;
    p.look([&] {
        red_message = count_in(midx - 60, midy - 4, midx + 60, midy + 4, RED);
        red_second_line = count_in(midx - 110, midy + 8, midx + 110, midy + 16, RED);
    });
    // 'q' would end the game if it reached the next turn; a click on the
    // Quit button likewise.
    if (by_click)
        p.click(246, 38);
    else
        p.key('q');
    p.move("22", '9');
    std::string pos;
    p.look([&] { pos = position(); });
    p.key('q').key('n');
    EXPECT_EQ(run_game(h), script::Outcome::Returned);
    EXPECT_GT(red_message, 40) << "\"Invalid move!\" in red at the centre";
    EXPECT_GT(red_second_line, 80) << "\"Press a key to continue...\" in red below it";
    EXPECT_EQ(pos, after_winning_moves(1));
}

INSTANTIATE_TEST_SUITE_P(Dismissed, InvalidMove, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "ByClick" : "ByKey"; });

// A held button keeps the message up: the turn goes on only once it is
// released, and the press does nothing else.
TEST_F(WholeGame, AHeldButtonKeepsTheInvalidMoveMessageUntilItIsReleased) {
    script::ScriptHost h;
    Player p(h);
    p.keys("40").move("22", '5');
    h.wait(100).move_to(500, 400).press(1, 2000).wait(300);
    int red_while_held = 0;
    h.call([&] { red_while_held = count_in(midx - 60, midy - 4, midx + 60, midy + 4, RED); });
    h.release();
    p.move("22", '9');
    std::string pos;
    p.look([&] { pos = position(); });
    p.key('q').key('n');
    EXPECT_EQ(run_game(h), script::Outcome::Returned);
    EXPECT_GT(red_while_held, 40) << "\"Invalid move!\" is still shown while the button is down";
    EXPECT_EQ(pos, after_winning_moves(1));
}

// An arrow key typed as the turn starts is flushed with its scan code: the
// code (0x48, 'H' for the up arrow) is not left to be read as a Hint once
// the player types the move.
TEST_F(WholeGame, AnArrowKeyTypedAsTheTurnStartsIsDroppedWithItsScanCode) {
    script::ScriptHost h;
    Player p(h);
    p.keys("40");
    h.extended(pc::SCAN_UP);  // at the poll after the row, before the turn flushes the keyboard
    p.move("62", '7');
    std::string pos;
    p.look([&] { pos = position(); });
    p.key('q').key('n');
    EXPECT_EQ(run_game(h), script::Outcome::Returned);
    EXPECT_EQ(pos, apex_filled_from_the_right());
}

// An arrow key read at the first prompt leaves its scan code waiting, and
// the next prompt reads it at once: the up arrow's 0x48, 'H', asks for the
// Hint before the player types anything more.
TEST_F(WholeGame, AnArrowKeyAtTheFirstPromptHasItsScanCodeReadNext) {
    script::ScriptHost h;
    Player p(h);
    p.keys("40");
    h.wait(100).extended(pc::SCAN_UP);
    std::string pos;
    p.look([&] { pos = position(); });
    p.key('q').key('n');
    EXPECT_EQ(run_game(h), script::Outcome::Returned);
    EXPECT_EQ(pos, after_winning_moves(1))
        << "the Hint from the apex-empty board is the winning game's first jump";
}

// Num Lock switched off during a game is on again for the next one, so the
// keypad's digits give directions there.
TEST_F(WholeGame, EveryGameSwitchesNumLockOnAgain) {
    script::ScriptHost h;
    Player p(h);
    p.keys("40");
    h.call([] { pc::keyboard.flags &= static_cast<uint8_t>(~pc::FLAG_NUM_LOCK); });
    // Without Num Lock the 7 would be the Home key, which reads as direction 0.
    p.key('q').key('y').keys("40").move("62", '7');
    std::string pos;
    p.look([&] { pos = position(); });
    p.key('q').key('n');
    EXPECT_EQ(run_game(h), script::Outcome::Returned);
    EXPECT_EQ(pos, apex_filled_from_the_right());
}

TEST_F(WholeGame, StatusLineIsGreenWhileSolvableAndRedOnceNot) {
    script::ScriptHost h;
    Player p(h);
    int green_before = 0, red_before = 0, green_after = 0, red_after = 0, solve_after = -1;
    p.keys("40");
    for (int i = 0; i < 4; i++) p.move(winning_game[i].xy, winning_game[i].keypad);
    p.look([&] {
        green_before = count_in(420, 116, 639, 124, GREEN);
        red_before = count_in(420, 116, 639, 124, RED);
    });
    // (5, 3) over (4, 3)... to the left: the solver finds no way down from there.
    p.move("53", '4');
    p.look([&] {
        green_after = count_in(420, 116, 639, 124, GREEN);
        red_after = count_in(420, 116, 639, 124, RED);
        solve_after = Solve;
    });
    p.key('q').key('n');
    EXPECT_EQ(run_game(h), script::Outcome::Returned);
    EXPECT_GT(green_before, 50) << "\"Still more solutions...\" in green";
    EXPECT_EQ(red_before, 0);
    EXPECT_EQ(solve_after, 0);
    EXPECT_EQ(green_after, 0);
    EXPECT_GT(red_after, 50) << "\"No possible solutions left!\" in red";
    EXPECT_EQ(totalpegs(), 9) << "the game went on after the verdict";
}

TEST_F(WholeGame, SolveReplayStoppedWithQ) {
    script::ScriptHost h;
    Player p(h);
    p.keys("40").key('s');
    std::string first_screen;
    int prompt_white = 0, quit_button_blue = 0;
    p.look([&] {
        first_screen = position();
        prompt_white = count_in(10, 66, 180, 84, WHITE);
        quit_button_blue = pixel(0, 30) == LIGHTBLUE;
    });
    p.key(' ');
    std::string after_jump;
    int landed = -1, from = -1, prompt_blue = 0;
    p.look([&] {
        after_jump = position();
        landed = peg_colour(4, 0) == RED;
        from = board[2][2];
        prompt_blue = count_in(10, 66, 180, 84, BLUE);
    });
    p.key('q');
    bool dialog = false;
    int rating_edge = -1;
    p.look([&] {
        dialog = dialog_shown();
        rating_edge = pixel(midx - 200, midy + 130);
    });
    p.key('n');
    EXPECT_EQ(run_game(h), script::Outcome::Returned);
    EXPECT_EQ(solve_active, 1);
    EXPECT_EQ(first_screen, start_position(4, 0));
    EXPECT_GT(prompt_white, 50);
    EXPECT_TRUE(quit_button_blue);
    EXPECT_EQ(after_jump, after_winning_moves(1));
    EXPECT_EQ(from, CELL_EMPTY);
    EXPECT_EQ(landed, 1) << "the landed peg is drawn red";
    EXPECT_TRUE(dialog);
    EXPECT_NE(rating_edge, RED) << "no rating after Solve";
    EXPECT_EQ(current_set, 0) << "stopped in the first set";
}

// 'Q' and a click in the replay's Quit box end the replay like 'q'; any other
// key or click goes on.
class ReplayStop : public WholeGame, public testing::WithParamInterface<bool> {};

TEST_P(ReplayStop, EndsTheReplayAtOnce) {
    bool by_click = GetParam();
    script::ScriptHost h;
    Player p(h);
    p.keys("40s");
    p.click(500, 300);  // not the Quit box: the first jump is played
    if (by_click)
        p.click(40, 37);
    else
        p.key('Q');
    bool dialog = false;
    std::string pos;
    p.look([&] {
        dialog = dialog_shown();
        pos = position();
    });
    p.key('n');
    EXPECT_EQ(run_game(h), script::Outcome::Returned);
    EXPECT_FALSE(pc::pointer_visible());
    EXPECT_TRUE(dialog);
    EXPECT_EQ(pos, after_winning_moves(1));
}

INSTANTIATE_TEST_SUITE_P(Stopped, ReplayStop, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& i) {
                             return i.param ? "ByQuitButton" : "ByCapitalQ";
                         });

TEST_F(WholeGame, SolveReplayRunsToItsEndFromAPositionWithFewSolutions) {
    // Three moves in, the row-order search stores three sets of ten jumps.
    const int moves = 3, sets = 3, jumps = 10;
    script::ScriptHost h;
    Player p(h);
    p.keys("40");
    for (int i = 0; i < moves; i++) p.move(winning_game[i].xy, winning_game[i].keypad);
    // Every set starts with the colours the pegs had when Solve was chosen,
    // which the full solve keeps in colorstore.
    std::string colours_at_set_start;
    auto in_saved_colours = [] {
        for (const cell_xy& c : triangle_cells)
            if (board[c.x][c.y] == CELL_PEG && peg_colour(c.x, c.y) != colorstore[c.x][c.y]) return false;
        return true;
    };
    p.key('S');
    const std::string asked = after_winning_moves(moves);
    std::vector<std::string> set_starts;
    int red_at_set_start = 0, magenta_lines = 0, red_after_jump = 0, colours_kept = 0;
    for (int s = 0; s < sets; s++) {
        p.look([&] {
            set_starts.push_back(position());
            colours_at_set_start += in_saved_colours() ? 'y' : 'n';
            for (const cell_xy& c : triangle_cells)
                if (board[c.x][c.y] == CELL_PEG && peg_colour(c.x, c.y) == RED) red_at_set_start++;
        });
        p.key(' ');
        for (int j = 0; j < jumps; j++) {
            p.look([&, j] {
                int red = 0;
                for (const cell_xy& c : triangle_cells)
                    if (board[c.x][c.y] == CELL_PEG && peg_colour(c.x, c.y) == RED) red++;
                red_after_jump += red == 1;
                colours_kept += current_move == j + 1 && pegs_in_travelling_colours(j + 1);
            });
            p.key('x');
        }
        // 'q' at "Next solution set." goes on like any key.
        p.look([&] { magenta_lines += count_in(10, 86, 160, 94, LIGHTMAGENTA) > 30; });
        p.key('q');
    }
    bool dialog = false;
    p.look([&] { dialog = dialog_shown(); });
    p.key('N');
    EXPECT_EQ(run_game(h), script::Outcome::Returned);
    ASSERT_EQ(set_starts.size(), size_t(sets));
    for (const std::string& s : set_starts) EXPECT_EQ(s, asked);
    EXPECT_EQ(red_at_set_start, 0) << "no peg is red when a set starts";
    EXPECT_EQ(colours_at_set_start, std::string(sets, 'y')) << "every set starts in the colours asked about";
    EXPECT_EQ(red_after_jump, sets * jumps) << "exactly one red peg after every jump";
    EXPECT_EQ(colours_kept, sets * jumps) << "pegs keep their colours through the jumps";
    EXPECT_EQ(magenta_lines, sets);
    EXPECT_TRUE(dialog) << "the replay ended after its last set";
    EXPECT_EQ(current_set, sets);
    EXPECT_EQ(totalpegs(), 1);
}

TEST_F(WholeGame, NoEndsTheProgramWithTheScreenClearedAndThePointerHidden) {
    script::ScriptHost h;
    Player p(h);
    p.keys("40").key('q');
    p.key('x').click(470, 240).click(420, 240, 3);  // none of these answers
    bool still_asking = false;
    p.look([&] { still_asking = dialog_shown(); });
    p.key('n');
    EXPECT_EQ(run_game(h), script::Outcome::Returned);
    EXPECT_TRUE(still_asking);
    EXPECT_EQ(screen_test::ink_in(0, 0, 639, 479), 0);
    EXPECT_FALSE(pc::pointer_visible());
}

// The dialog's hit boxes lie one pixel inside its two drawn cells (x 369 to
// 469 and 469 to 569, y 209 to 269), both ends excluded: each edge is
// tried on both sides.
enum class Answer { Yes, No, Neither };
struct dialog_click {
    int x, y;
    Answer answer;
};

void PrintTo(const dialog_click& c, std::ostream* os) { *os << "click at (" << c.x << ", " << c.y << ")"; }
class DialogHitBox : public WholeGame, public testing::WithParamInterface<dialog_click> {};

TEST_P(DialogHitBox, AnswersOnlyInsideItsCell) {
    const dialog_click& c = GetParam();
    script::ScriptHost h;
    Player p(h);
    p.keys("40").key('q').click(c.x, c.y);
    bool looked = false, still_asking = false;
    p.look([&] {
        looked = true;
        still_asking = dialog_shown();
    });
    p.key('n');
    script::Outcome outcome = run_game(h);
    switch (c.answer) {
        case Answer::No:
            EXPECT_FALSE(looked) << "the program ended at the click";
            EXPECT_EQ(outcome, script::Outcome::Returned);
            break;
        case Answer::Yes:
            EXPECT_TRUE(looked);
            EXPECT_FALSE(still_asking) << "a new game began";
            EXPECT_EQ(outcome, script::Outcome::ScriptUsedUp) << "'n' went to the starting-hole entry";
            break;
        case Answer::Neither:
            EXPECT_TRUE(still_asking);
            EXPECT_EQ(outcome, script::Outcome::Returned) << "'n' answered the dialog";
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Edges, DialogHitBox,
    testing::Values(dialog_click{370, 240, Answer::Neither}, dialog_click{371, 240, Answer::Yes},
                    dialog_click{469, 240, Answer::Yes}, dialog_click{470, 240, Answer::Neither},
                    dialog_click{471, 240, Answer::No}, dialog_click{569, 240, Answer::No},
                    dialog_click{570, 240, Answer::Neither}, dialog_click{420, 210, Answer::Neither},
                    dialog_click{420, 211, Answer::Yes}, dialog_click{420, 269, Answer::Yes},
                    dialog_click{420, 270, Answer::Neither}, dialog_click{520, 210, Answer::Neither},
                    dialog_click{520, 211, Answer::No}, dialog_click{520, 269, Answer::No},
                    dialog_click{520, 270, Answer::Neither}),
    [](const testing::TestParamInfo<dialog_click>& i) {
        return "At" + std::to_string(i.param.x) + "x" + std::to_string(i.param.y);
    });

// "[Y]es" by key or by a click in its cell, after a Solve: the next game
// starts on the starting-hole screen with the game state reset.
class PlayAgain : public WholeGame, public testing::WithParamInterface<bool> {};

TEST_P(PlayAgain, YesStartsANewGameWithSolveInactive) {
    bool by_click = GetParam();
    script::ScriptHost h;
    Player p(h);
    p.keys("40").key('s').key('q');
    int solve_active_in_dialog = -1;
    p.look([&] { solve_active_in_dialog = solve_active; });
    if (by_click) {
        // The answer is taken with the button still down; that press is then
        // spent, so the starting hole takes a click of its own, here (6, 2),
        // rather than the same press choosing the hole by itself.
        p.click(420, 240).click(443, 250);
    } else {
        p.key('y').keys("62");
    }
    int solve_active_next = -1, set_next = -1, undo_button = 0;
    std::string next_start;
    p.look([&] {
        solve_active_next = solve_active;
        set_next = current_set;
        next_start = position();
        undo_button = count_in(349, 23, 449, 53, LIGHTBLUE);
    });
    p.key('q').key('n');
    EXPECT_EQ(run_game(h), script::Outcome::Returned);
    EXPECT_EQ(solve_active_in_dialog, 1);
    EXPECT_EQ(solve_active_next, 0);
    EXPECT_EQ(set_next, 0);
    EXPECT_EQ(next_start, start_position(6, 2));
    EXPECT_GT(undo_button, 50) << "the ordinary buttons are back";
}

INSTANTIATE_TEST_SUITE_P(Answered, PlayAgain, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "ByClick" : "ByKey"; });

}  // namespace
