// The board in words for the screen's text record.
#include "display/board_text.h"

#include "platform/screen_text.h"
#include "state/game_state.h"

namespace {

// "4 0, 3 1" and the count: the holes that pass the test, in the order the
// triangle is drawn (row by row from the top, left to right).
template <typename Test>
std::string holes(Test test, int& n) {
    std::string list;
    n = 0;
    for (const cell_xy& c : triangle_cells) {
        if (!test(c.x, c.y)) continue;
        if (n++) list += ", ";
        list += static_cast<char>('0' + c.x);
        list += ' ';
        list += static_cast<char>('0' + c.y);
    }
    return list;
}

std::string line(const char* one, const char* many, const std::string& list, int n) {
    return std::string(n == 1 ? one : many) + " " + list + ".";
}

}  // namespace

std::string board_words() {
    int pegs, empty, red;
    std::string peg_list = holes([](int x, int y) { return board[x][y] == CELL_PEG; }, pegs);
    std::string empty_list = holes([](int x, int y) { return board[x][y] == CELL_EMPTY; }, empty);
    std::string red_list =
        holes([](int x, int y) { return board[x][y] == CELL_PEG && active[x][y] == 1; }, red);
    std::string words = pegs ? std::to_string(pegs) + (pegs == 1 ? " peg at " : " pegs at ") + peg_list + "."
                             : std::string("No pegs.");
    words += "\n";
    words +=
        empty ? line("Empty hole at", "Empty holes at", empty_list, empty) : std::string("No empty hole.");
    if (red) words += "\n" + line("Red peg at", "Red pegs at", red_list, red);
    return words;
}

void describe_board() { screen_text::describe(board_words().c_str()); }
