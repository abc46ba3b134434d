// The jumps of the game's move rules (test_move), found once and kept as bit masks.
#include "tools/solver/rule_jumps.h"

#include <cstring>
#include <vector>

#include "state/game_state.h"

#include "board/board.h"

namespace {

int cell_index(int x, int y) {
    for (int i = 0; i < POSITION_CELLS; ++i)
        if (triangle_cells[i].x == x && triangle_cells[i].y == y) return i;
    return -1;
}

// Each jump shows on the board where only its landing hole is empty: there
// both of its other cells hold pegs. The grid and the move are put back, so
// that a first call leaves no trace in a position being worked on.
rule_jumps ask_the_rules() {
    rule_jumps jumps{};
    char was[BOARD_W][BOARD_H];
    std::memcpy(was, board, sizeof board);
    move_struct move_was = move;
    for (int hole = 0; hole < POSITION_CELLS; ++hole) {
        load_position(start_board(hole));
        for (int i = 0; i < POSITION_CELLS; ++i)
            for (int dir = 0; dir < 6; ++dir) {
                const cell_xy& c = triangle_cells[i];
                if (!test_move(static_cast<char>('0' + c.x), static_cast<char>('0' + c.y),
                               static_cast<char>('0' + dir)))
                    continue;
                jumps[i][dir] = {static_cast<position_mask>(1u << i),
                                 static_cast<position_mask>(1u << cell_index(move.jx, move.jy)),
                                 static_cast<position_mask>(1u << cell_index(move.tox, move.toy))};
            }
    }
    std::memcpy(board, was, sizeof board);
    move = move_was;
    return jumps;
}

}  // namespace

const rule_jumps& jumps_of_the_rules() {
    static const rule_jumps jumps = ask_the_rules();
    return jumps;
}

bool has_jump(position_mask mask) {
    // The 36 jumps in one list, so that the test is one pass of three ANDs each.
    static const std::vector<jump_bits> all = [] {
        std::vector<jump_bits> list;
        for (const auto& cell : jumps_of_the_rules())
            for (const jump_bits& j : cell)
                if (j.to) list.push_back(j);
        return list;
    }();
    for (const jump_bits& j : all)
        if ((mask & j.from) && (mask & j.over) && !(mask & j.to)) return true;
    return false;
}
