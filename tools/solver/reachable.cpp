// Enumerates the positions in play with the game's own move rules (test_move), as bit patterns.
#include "tools/solver/reachable.h"

#include <array>

#include "board/board.h"

namespace {

// A jump as bits of the fifteen-cell order; none where `to` is 0.
struct jump_bits {
    position_mask from = 0, over = 0, to = 0;
};

int cell_index(int x, int y) {
    for (int i = 0; i < POSITION_CELLS; ++i)
        if (triangle_cells[i].x == x && triangle_cells[i].y == y) return i;
    return -1;
}

// The jump the game's rules (test_move) allow from each cell in each
// direction, '0' to '5': a jump is allowed wherever its two cells hold pegs
// and its landing hole is empty, so each one shows on the board where only
// its landing hole is empty.
std::array<std::array<jump_bits, 6>, POSITION_CELLS> jumps_of_the_rules() {
    std::array<std::array<jump_bits, 6>, POSITION_CELLS> jumps{};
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
    return jumps;
}

}  // namespace

std::vector<position_mask> reachable_positions() {
    const auto jumps = jumps_of_the_rules();
    std::vector<bool> seen(FULL_BOARD + 1, false);
    std::vector<position_mask> order;
    for (int i = 0; i < POSITION_CELLS; ++i) {
        position_mask m = start_board(i);
        seen[m] = true;
        order.push_back(m);
    }
    // Breadth first: every jump removes one peg, so the list stays sorted by
    // falling peg count. Each position's jumps are tried cell by cell, in
    // the fifteen-cell order, and direction by direction.
    for (size_t next = 0; next < order.size(); ++next) {
        position_mask from = order[next];
        for (int i = 0; i < POSITION_CELLS; ++i) {
            if (!(from >> i & 1)) continue;
            for (const jump_bits& j : jumps[i]) {
                if (!j.to || !(from & j.over) || (from & j.to)) continue;
                auto to = static_cast<position_mask>(from ^ j.from ^ j.over ^ j.to);
                if (!seen[to]) {
                    seen[to] = true;
                    order.push_back(to);
                }
            }
        }
    }
    return order;
}
