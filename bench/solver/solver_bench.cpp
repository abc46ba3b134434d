// Solver timings over every position in play: solve2, hint and the full solve, in total and per position.
#include <benchmark/benchmark.h>

#include <vector>

#include "include/game_state.h"
#include "solver/full_solve.h"
#include "solver/queries.h"
#include "tools/solver/position.h"
#include "tools/solver/reachable.h"

namespace {

// The positions a turn can start from: two or more pegs.
const std::vector<position_mask>& positions_in_play() {
    static const std::vector<position_mask> list = [] {
        std::vector<position_mask> v;
        for (position_mask m : reachable_positions())
            if (peg_count(m) >= 2) v.push_back(m);
        return v;
    }();
    return list;
}

// Runs `query` once on every position per iteration; the per_position
// counter is the mean time of one call.
template <typename Query>
void over_all_positions(benchmark::State& state, Query query) {
    const std::vector<position_mask>& list = positions_in_play();
    for (auto _ : state) {
        for (position_mask m : list) {
            load_position(m);
            current_move = 0;
            current_set = 0;
            query();
        }
        benchmark::ClobberMemory();
    }
    state.counters["positions"] = static_cast<double>(list.size());
    state.counters["per_position"] =
        benchmark::Counter(static_cast<double>(list.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_solve2_all(benchmark::State& state) {
    over_all_positions(state, [] { benchmark::DoNotOptimize(solve2()); });
}

void BM_hint_all(benchmark::State& state) {
    over_all_positions(state, [] {
        hint();
        benchmark::DoNotOptimize(fx);
    });
}

void BM_full_solve_all(benchmark::State& state) {
    over_all_positions(state, [] {
        collect_solutions();
        benchmark::DoNotOptimize(current_set);
    });
}

// The slowest single full solve: the start board with (2, 4) empty, whose
// column-order search runs on through 278 solutions.
void BM_full_solve_worst_start(benchmark::State& state) {
    for (auto _ : state) {
        load_position(start_board(11));
        current_set = 0;
        collect_solutions();
        benchmark::DoNotOptimize(current_set);
    }
}

}  // namespace

BENCHMARK(BM_solve2_all)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_hint_all)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_full_solve_all)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_full_solve_worst_start)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
