// Enumerates the positions in play with the game's own move rules (test_move, movepeg2).
#include "tools/solver/reachable.h"

#include "board/board.h"

std::vector<position_mask> reachable_positions() {
    std::vector<bool> seen(FULL_BOARD + 1, false);
    std::vector<position_mask> order;
    for (int i = 0; i < POSITION_CELLS; ++i) {
        position_mask m = start_board(i);
        seen[m] = true;
        order.push_back(m);
    }
    // Breadth first: every jump removes one peg, so the list stays sorted by
    // falling peg count.
    for (size_t next = 0; next < order.size(); ++next) {
        position_mask from = order[next];
        for (const cell_xy& c : triangle_cells) {
            for (char dir = '0'; dir <= '5'; ++dir) {
                load_position(from);
                if (!test_move(static_cast<char>('0' + c.x), static_cast<char>('0' + c.y), dir)) continue;
                movepeg2();
                position_mask to = board_position();
                if (!seen[to]) {
                    seen[to] = true;
                    order.push_back(to);
                }
            }
        }
    }
    return order;
}
