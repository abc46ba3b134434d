// The yardstick for the solver tool's whole run: every position in play found with bit tables.
//
// Enumerates the positions reachable from the fifteen start boards (a peg
// pattern of 15 bits, the jumps as from/over/to masks) and prints one line
// per position with two or more pegs: the position as the tool writes it
// (x a peg, o an empty hole) and its pegs. About the least a program that
// visits every position in play and writes a line for each can cost.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

struct Jump {
    uint16_t from, over, to;
};

// The triangle's cells as (column, row) on the game's 9 x 5 grid, apex first.
constexpr int CELLS[15][2] = {{4, 0}, {3, 1}, {5, 1}, {2, 2}, {4, 2}, {6, 2}, {1, 3}, {3, 3},
                              {5, 3}, {7, 3}, {0, 4}, {2, 4}, {4, 4}, {6, 4}, {8, 4}};

int cell_at(int x, int y) {
    for (int i = 0; i < 15; i++)
        if (CELLS[i][0] == x && CELLS[i][1] == y) return i;
    return -1;
}

std::vector<Jump> jumps() {
    const int dx[6] = {2, 4, 2, -2, -4, -2}, dy[6] = {-2, 0, 2, 2, 0, -2};
    std::vector<Jump> js;
    for (int i = 0; i < 15; i++)
        for (int k = 0; k < 6; k++) {
            int to = cell_at(CELLS[i][0] + dx[k], CELLS[i][1] + dy[k]);
            int over = cell_at(CELLS[i][0] + dx[k] / 2, CELLS[i][1] + dy[k] / 2);
            if (to >= 0 && over >= 0)
                js.push_back({static_cast<uint16_t>(1 << i), static_cast<uint16_t>(1 << over),
                              static_cast<uint16_t>(1 << to)});
        }
    return js;
}

}  // namespace

int main() {
    const std::vector<Jump> js = jumps();
    std::vector<uint8_t> seen(1 << 15);
    std::vector<uint16_t> order, stack;
    for (int i = 0; i < 15; i++) stack.push_back(static_cast<uint16_t>(0x7fff & ~(1 << i)));
    while (!stack.empty()) {
        uint16_t m = stack.back();
        stack.pop_back();
        if (seen[m]) continue;
        seen[m] = 1;
        order.push_back(m);
        for (const Jump& j : js)
            if ((m & j.from) && (m & j.over) && !(m & j.to)) stack.push_back(m ^ j.from ^ j.over ^ j.to);
    }
    char line[32];
    for (uint16_t m : order) {
        int pegs = std::popcount(static_cast<unsigned>(m));
        if (pegs < 2) continue;
        for (int i = 0; i < 15; i++) line[i] = (m >> i & 1) ? 'x' : 'o';
        std::snprintf(line + 15, sizeof line - 15, " %d\n", pegs);
        std::fputs(line, stdout);
    }
    return 0;
}
