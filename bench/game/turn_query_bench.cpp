// The solver's questions before and after each turn, timed on every position
// that can arise in play: solve2 (still solvable?, asked before every turn's
// board is drawn) and solve3 (any jump left?, asked after every move).
//
// Each position is timed alone, as the best of several runs so that a busy
// machine does not show up as a slow position; the longest and the median
// are what a player would notice.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "solver/queries.h"
#include "solver/search.h"
#include "state/game_state.h"
#include "tests/grid_scan/grid_scan.h"
#include "tools/solver/position.h"
#include "tools/solver/reachable.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int RUNS = 15;

struct timing {
    double us;
    position_mask position;
};

template <typename Query>
double best_of_runs(position_mask m, Query query) {
    double best = 1e18;
    for (int r = 0; r < RUNS; r++) {
        load_position(m);
        current_move = 0;
        auto t0 = Clock::now();
        volatile int16_t answer = query();
        (void)answer;
        double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        best = std::min(best, us);
    }
    return best;
}

template <typename Query>
void report(const char* name, const std::vector<position_mask>& positions, Query query) {
    std::vector<timing> t;
    t.reserve(positions.size());
    for (position_mask m : positions) t.push_back({best_of_runs(m, query), m});
    std::sort(t.begin(), t.end(), [](const timing& a, const timing& b) { return a.us < b.us; });
    double total = 0;
    for (const timing& x : t) total += x.us;
    const timing& longest = t.back();
    std::printf(
        "%-18s positions %zu  median %.2f us  90th %.2f us  longest %.2f us (%s, %d pegs)  mean %.2f us\n",
        name, t.size(), t[t.size() / 2].us, t[t.size() * 9 / 10].us, longest.us,
        position_text(longest.position).c_str(), peg_count(longest.position), total / t.size());
}

}  // namespace

int main() {
    // A turn is played from every position with two or more pegs.
    std::vector<position_mask> in_play;
    for (position_mask m : reachable_positions())
        if (peg_count(m) >= 2) in_play.push_back(m);
    report("solve2", in_play, [] { return solve2(); });
    report("solve3", in_play, [] { return solve3(); });
    // The same queries with every scan step taken by the grid scan, the
    // reference the solver's jump tables are measured against.
    use_scan(scan_method::grid);
    report("solve2 (grid scan)", in_play, [] { return solve2(); });
    report("solve3 (grid scan)", in_play, [] { return solve3(); });
    use_scan(scan_method::tables);
    return 0;
}
