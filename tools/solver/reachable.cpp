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
        // A move test_move rejects leaves the board as it was, and a jump made
        // is taken back on the board at once (the colours and highlight
        // movepeg2 also changes play no part here); a cell without a peg has
        // no jump to try.
        load_position(from);
        for (const cell_xy& c : triangle_cells) {
            for (char dir = '0'; dir <= '5' && board[c.x][c.y] == CELL_PEG; ++dir) {
                if (!test_move(static_cast<char>('0' + c.x), static_cast<char>('0' + c.y), dir)) continue;
                movepeg2();
                position_mask to = board_position();
                board[move.fromx][move.fromy] = CELL_PEG;
                board[move.jx][move.jy] = CELL_PEG;
                board[move.tox][move.toy] = CELL_EMPTY;
                if (!seen[to]) {
                    seen[to] = true;
                    order.push_back(to);
                }
            }
        }
    }
    return order;
}
