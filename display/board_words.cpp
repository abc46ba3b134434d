// The board in words for the screen's text record.
#include "display/board_words.h"

#include <cstdarg>
#include <cstdio>

#include "platform/screen_text.h"
#include "state/game_state.h"

namespace {

constexpr const char* NO_BREAK_SPACE = "\xc2\xa0";  // UTF-8

// The extra byte holds the terminating zero, so the text itself can fill MAX_DESCRIPTION bytes.
char words[screen_text::MAX_DESCRIPTION + 1];

// printf at the end of words, never past it.
struct Writer {
    int n = 0;
    // The implicit this counts as argument 1, so the format is 2 and its values start at 3.
    __attribute__((format(printf, 2, 3))) void put(const char* format, ...) {
        if (n >= static_cast<int>(sizeof words) - 1) return;
        va_list args;
        va_start(args, format);
        int w = std::vsnprintf(words + n, sizeof words - static_cast<size_t>(n), format, args);
        va_end(args);
        if (w > 0) n += w;
        // vsnprintf returns the length it wanted, even when it cut the text. Pulling n back to the
        // last index makes later calls return early and keeps the size subtraction from wrapping.
        if (n >= static_cast<int>(sizeof words)) n = static_cast<int>(sizeof words) - 1;
    }
};

const char* plural(int n, const char* one, const char* many) { return n == 1 ? one : many; }

const char* hole_state(int x, int y) {
    if (board[x][y] != CELL_PEG) return "empty";
    return active[x][y] == 1 ? "red peg" : "peg";
}

}  // namespace

const char* board_words() {
    int pegs = 0, empty = 0;
    for (const cell_xy& c : triangle_cells) {
        if (board[c.x][c.y] == CELL_PEG) pegs++;
        if (board[c.x][c.y] == CELL_EMPTY) empty++;
    }
    Writer w;
    // The counts first: a listener may go on as soon as they are heard.
    if (empty == 0)
        w.put("Board: %d %s and no empty hole", pegs, plural(pegs, "peg", "pegs"));
    else
        w.put("Board: %d %s and %d empty %s", pegs, plural(pegs, "peg", "pegs"), empty,
              plural(empty, "hole", "holes"));
    w.put(", in %d rows of 1 to %d holes.", BOARD_H, BOARD_H);
    // No cell has row -1, so the first one opens a row and its newline ends the counts line. Cells
    // of a row must be adjacent in triangle_cells, or its heading would repeat.
    int row = -1;
    for (const cell_xy& c : triangle_cells) {
        if (c.y != row) {
            w.put("%sRow %d: ", row < 0 ? "\n" : ".\n", c.y);
            row = c.y;
        } else {
            w.put(", ");
        }
        w.put("%d%s%d %s", c.x, NO_BREAK_SPACE, c.y, hole_state(c.x, c.y));
    }
    // Each row's full stop comes from the next heading, so the last row needs its own.
    w.put(".");
    return words;
}

void describe_board() { screen_text::describe(board_words()); }
