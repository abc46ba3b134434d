// The board in words in the screen's text record: its shape and rows, what drawpegs puts there,
// and that neither the blink nor the pegs drawn over the board screen touch
// the texts a reader has already heard.
#include "display/board_words.h"

#include <gtest/gtest.h>

#include "display/board_screen.h"
#include "display/pegs.h"
#include "platform/screen_text.h"
#include "services/conio.h"
#include "tests/display/screen_test.h"

using namespace screen_test;

namespace {

class BoardText : public ScreenTest {};

// "4 0" with its digits joined by a no-break space, as the words write a hole.
std::string hole(int x, int y) { return std::to_string(x) + "\xc2\xa0" + std::to_string(y); }

TEST_F(BoardText, TheShapeThenEachRowLeftToRight) {
    start_position(4, 0);
    EXPECT_EQ(std::string(board_words()),
              "Board: 14 pegs and 1 empty hole, in 5 rows of 1 to 5 holes.\n"
              "Row 0: " +
                  hole(4, 0) +
                  " empty.\n"
                  "Row 1: " +
                  hole(3, 1) + " peg, " + hole(5, 1) +
                  " peg.\n"
                  "Row 2: " +
                  hole(2, 2) + " peg, " + hole(4, 2) + " peg, " + hole(6, 2) +
                  " peg.\n"
                  "Row 3: " +
                  hole(1, 3) + " peg, " + hole(3, 3) + " peg, " + hole(5, 3) + " peg, " + hole(7, 3) +
                  " peg.\n"
                  "Row 4: " +
                  hole(0, 4) + " peg, " + hole(2, 4) + " peg, " + hole(4, 4) + " peg, " + hole(6, 4) +
                  " peg, " + hole(8, 4) + " peg.");
    newboard();
    for (const cell_xy& c : triangle_cells) board[c.x][c.y] = CELL_EMPTY;
    board[2][4] = CELL_PEG;
    active[2][4] = 1;
    active[4][0] = 1;  // a mark on an empty hole shows nothing
    std::string words = board_words();
    EXPECT_EQ(words.substr(0, words.find('\n')),
              "Board: 1 peg and 14 empty holes, in 5 rows of 1 to 5 holes.");
    EXPECT_NE(words.find("Row 0: " + hole(4, 0) + " empty.\n"), std::string::npos) << words;
    EXPECT_NE(words.find(hole(0, 4) + " empty, " + hole(2, 4) + " red peg, "), std::string::npos) << words;
    newboard();
    activeclr();
    EXPECT_NE(std::string(board_words()).find("Board: 15 pegs and no empty hole,"), std::string::npos);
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
    EXPECT_NE(drawn.find(hole(2, 2) + " peg,"), std::string::npos) << drawn;
    EXPECT_NE(picked.find(hole(2, 2) + " red peg,"), std::string::npos) << picked;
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
