// Enumerates the positions in play with the game's own move rules (test_move), as bit patterns.
#include "tools/solver/reachable.h"

#include "tools/solver/rule_jumps.h"

std::vector<position_mask> reachable_positions() {
    const rule_jumps& jumps = jumps_of_the_rules();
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
