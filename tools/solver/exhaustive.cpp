// Exhaustive solvability by depth-first search over all jumps, remembering positions already decided.
#include "tools/solver/exhaustive.h"

#include <array>
#include <vector>

#include "board/board.h"

namespace {

struct jump {
    int from, over, to;
};

int cell_index(int x, int y) {
    for (int i = 0; i < POSITION_CELLS; ++i)
        if (triangle_cells[i].x == x && triangle_cells[i].y == y) return i;
    return -1;
}

// Every jump the triangle allows, from its geometry: the six directions of
// two cells' travel along a row (4 columns) or a diagonal (2 columns, 2 rows).
std::vector<jump> all_jumps() {
    static const int dx[6] = {2, 4, 2, -2, -4, -2};
    static const int dy[6] = {-2, 0, 2, 2, 0, -2};
    std::vector<jump> jumps;
    for (int i = 0; i < POSITION_CELLS; ++i) {
        int x = triangle_cells[i].x, y = triangle_cells[i].y;
        for (int k = 0; k < 6; ++k) {
            int tx = x + dx[k], ty = y + dy[k];
            if (!is_hole(tx, ty)) continue;
            jumps.push_back({i, cell_index(x + dx[k] / 2, y + dy[k] / 2), cell_index(tx, ty)});
        }
    }
    return jumps;
}

// 0 unknown, 1 solvable, 2 not.
std::array<unsigned char, FULL_BOARD + 1> memo{};

bool solvable(position_mask m, const std::vector<jump>& jumps) {
    if (peg_count(m) == 1) return true;
    if (memo[m]) return memo[m] == 1;
    bool ok = false;
    for (const jump& j : jumps) {
        if ((m >> j.from & 1) && (m >> j.over & 1) && !(m >> j.to & 1)) {
            position_mask n =
                static_cast<position_mask>((m & ~(1u << j.from) & ~(1u << j.over)) | (1u << j.to));
            if (solvable(n, jumps)) {
                ok = true;
                break;
            }
        }
    }
    memo[m] = ok ? 1 : 2;
    return ok;
}

}  // namespace

bool exhaustive_solvable(position_mask mask) {
    static const std::vector<jump> jumps = all_jumps();
    if (mask == 0) return false;
    return solvable(mask, jumps);
}
