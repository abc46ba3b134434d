// Reading, writing and loading the tool's 15-character positions.
#include "tools/solver/position.h"

#include <cstdio>

#include "include/game_state.h"

namespace {

std::string describe_char(unsigned char c) {
    char buf[16];
    if (c >= 0x20 && c < 0x7f)
        std::snprintf(buf, sizeof buf, "'%c'", c);
    else
        std::snprintf(buf, sizeof buf, "byte 0x%02x", c);
    return buf;
}

}  // namespace

bool parse_position(const std::string& line, position_mask& mask, std::string& error) {
    if (line.size() != POSITION_CELLS) {
        error =
            "expected 15 characters (x for a peg, o for an empty hole), got " + std::to_string(line.size());
        return false;
    }
    position_mask m = 0;
    for (int i = 0; i < POSITION_CELLS; ++i) {
        char c = line[i];
        if (c == CELL_PEG) {
            m |= static_cast<position_mask>(1u << i);
        } else if (c != CELL_EMPTY) {
            error = "character " + std::to_string(i + 1) + " is " +
                    describe_char(static_cast<unsigned char>(c)) + ", expected x (peg) or o (empty hole)";
            return false;
        }
    }
    if (m == 0) {
        error = "the board has no peg";
        return false;
    }
    mask = m;
    return true;
}

std::string position_text(position_mask mask) {
    std::string s(POSITION_CELLS, CELL_EMPTY);
    for (int i = 0; i < POSITION_CELLS; ++i)
        if (mask & (1u << i)) s[i] = CELL_PEG;
    return s;
}

int peg_count(position_mask mask) {
    int n = 0;
    for (; mask; mask &= static_cast<position_mask>(mask - 1)) ++n;
    return n;
}

position_mask start_board(int empty_index) {
    return static_cast<position_mask>(FULL_BOARD & ~(1u << empty_index));
}

void load_position(position_mask mask) {
    for (int x = 0; x < BOARD_W; ++x)
        for (int y = 0; y < BOARD_H; ++y) board[x][y] = CELL_NONE;
    for (int i = 0; i < POSITION_CELLS; ++i)
        board[triangle_cells[i].x][triangle_cells[i].y] = (mask & (1u << i)) ? CELL_PEG : CELL_EMPTY;
}

position_mask board_position() {
    position_mask m = 0;
    for (int i = 0; i < POSITION_CELLS; ++i)
        if (board[triangle_cells[i].x][triangle_cells[i].y] == CELL_PEG)
            m |= static_cast<position_mask>(1u << i);
    return m;
}
