// Reading, writing and loading the tool's 15-character positions.
#include "tools/solver/position.h"

#include <bit>
#include <cstdio>
#include <cstring>

#include "state/game_state.h"
#include "tools/solver/utf8.h"

namespace {

const char* const EXPECTED = "x for a peg, o for an empty hole";

// A character as an error message names it: printable ASCII quoted, other
// code points as U+XXXX, and an invalid UTF-8 piece by its first byte.
std::string describe_char(std::string_view line, size_t at) {
    utf8_char c = utf8_next(line, at);
    char buf[48];
    // The cast to unsigned char keeps a byte such as 0xE9 from being sign-extended and printed as
    // 0xffffffe9 where char is signed.
    if (!c.valid)
        std::snprintf(buf, sizeof buf, "byte 0x%02x (not UTF-8)", static_cast<unsigned char>(line[at]));
    else if (c.code >= 0x20 && c.code < 0x7f)
        std::snprintf(buf, sizeof buf, "'%c'", static_cast<char>(c.code));
    else
        std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c.code));
    return buf;
}

}  // namespace

std::string length_error(const std::string& what) {
    return "expected 15 characters (" + std::string(EXPECTED) + "), got " + what;
}

bool parse_position(std::string_view line, position_mask& mask, std::string& error) {
    // Nearly every line is fifteen bytes of x and o: read them without decoding.
    if (line.size() == POSITION_CELLS) {
        position_mask m = 0;
        bool plain = true;
        for (int i = 0; i < POSITION_CELLS; ++i) {
            m |= static_cast<position_mask>(unsigned{line[i] == CELL_PEG} << i);
            plain = plain && (line[i] == CELL_PEG || line[i] == CELL_EMPTY);
        }
        if (plain && m != 0) {
            mask = m;
            return true;
        }
    }
    size_t chars = utf8_count(line);
    if (chars != POSITION_CELLS) {
        error = length_error(std::to_string(chars));
        return false;
    }
    position_mask m = 0;
    size_t at = 0;
    for (int i = 0; i < POSITION_CELLS; ++i) {
        char c = line[at];
        if (c == CELL_PEG) {
            m |= static_cast<position_mask>(1u << i);
        } else if (c != CELL_EMPTY) {
            error = "character " + std::to_string(i + 1) + " is " + describe_char(line, at) +
                    ", expected x (peg) or o (empty hole)";
            return false;
        }
        at += utf8_next(line, at).size;
    }
    if (m == 0) {
        error = "the board has no peg";
        return false;
    }
    mask = m;
    return true;
}

// The inverse of parse_position: mask 1 gives one x and fourteen o's.
std::string position_text(position_mask mask) {
    std::string s(POSITION_CELLS, CELL_EMPTY);
    for (int i = 0; i < POSITION_CELLS; ++i)
        if (mask & (1u << i)) s[i] = CELL_PEG;
    return s;
}

int peg_count(position_mask mask) { return std::popcount(mask); }

// empty_index must be 0 to POSITION_CELLS - 1, as it is used directly as a shift count.
position_mask start_board(int empty_index) {
    return static_cast<position_mask>(FULL_BOARD & ~(1u << empty_index));
}

void load_position(position_mask mask) {
    std::memset(board, CELL_NONE, sizeof board);
    for (int i = 0; i < POSITION_CELLS; ++i)
        board[triangle_cells[i].x][triangle_cells[i].y] = (mask & (1u << i)) ? CELL_PEG : CELL_EMPTY;
}

// Reads back what load_position writes. A hole holding anything other than CELL_PEG counts as
// empty, and cells outside the triangle are not looked at.
position_mask board_position() {
    position_mask m = 0;
    // Without a branch per cell: whether a hole holds a peg is anybody's guess.
    for (int i = 0; i < POSITION_CELLS; ++i)
        m |= static_cast<position_mask>(unsigned{board[triangle_cells[i].x][triangle_cells[i].y] == CELL_PEG}
                                        << i);
    return m;
}
