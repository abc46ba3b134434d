// The board in words in the screen's text record: what drawpegs puts there,
// and that neither the blink nor the pegs drawn over the board screen touch
// the texts a reader has already heard.
#include "display/board_text.h"

#include <gtest/gtest.h>

#include "display/board_screen.h"
#include "display/pegs.h"
#include "platform/screen_text.h"
#include "services/conio.h"
#include "tests/display/screen_test.h"

using namespace screen_test;

namespace {

class BoardText : public ScreenTest {};

TEST_F(BoardText, NamesThePegsTheEmptyHolesAndTheRedPeg) {
    start_position(4, 0);
    EXPECT_EQ(board_words(),
              "14 pegs at 3 1, 5 1, 2 2, 4 2, 6 2, 1 3, 3 3, 5 3, 7 3, 0 4, 2 4, 4 4, 6 4, 8 4.\n"
              "Empty hole at 4 0.");
    newboard();
    for (const cell_xy& c : triangle_cells) board[c.x][c.y] = CELL_EMPTY;
    board[2][4] = CELL_PEG;
    active[2][4] = 1;
    active[4][0] = 1;  // a mark on an empty hole shows nothing
    EXPECT_EQ(board_words(),
              "1 peg at 2 4.\n"
              "Empty holes at 4 0, 3 1, 5 1, 2 2, 4 2, 6 2, 1 3, 3 3, 5 3, 7 3, 0 4, 4 4, 6 4, 8 4.\n"
              "Red peg at 2 4.");
    newboard();
    activeclr();
    EXPECT_EQ(board_words().substr(0, 10), "15 pegs at");
    EXPECT_EQ(board_words().substr(board_words().find('\n')), "\nNo empty hole.");
}

// The board screen describes itself; the picked peg joins the words when
// move entry redraws the pegs, and the words go with the screen.
TEST_F(BoardText, TheBoardScreenIsDescribedUntilCleared) {
    start_position(4, 0);
    script::ScriptHost h;
    std::string drawn, picked, cleared = "?";
    run_on_screen(h, [&] {
        printboard();
        drawn = screen_text::description();
        active[2][2] = 1;
        drawpegs();
        picked = screen_text::description();
        cleardevice();
        cleared = screen_text::description();
    });
    EXPECT_EQ(drawn, board_words().substr(0, board_words().find("\nRed")));
    EXPECT_NE(picked.find("\nRed peg at 2 2."), std::string::npos) << picked;
    EXPECT_EQ(cleared, "");
}

// A blinking peg is no news: over many phases the record keeps its version,
// and the status line and prompts drawn around the pegs stay in it.
TEST_F(BoardText, TheBlinkChangesNothingInTheRecord) {
    start_position(4, 0);
    active[5][1] = 1;  // the peg nearest the status line
    script::ScriptHost h;
    h.wait(500).key('k');
    int texts = 0, after = -1;
    uint32_t version = 0, version_after = 1;
    run_on_screen(h, [&] {
        printboard();
        setcolor(GREEN);
        outtextxy(420, 120, "Still more solutions...");
        setcolor(WHITE);
        moveto(0, 130);
        outtext("Input direction to move: ");
        texts = screen_text::count();
        version = screen_text::version();
        blink();
        after = screen_text::count();
        version_after = screen_text::version();
    });
    EXPECT_EQ(after, texts);
    EXPECT_EQ(version_after, version);
}

}  // namespace
