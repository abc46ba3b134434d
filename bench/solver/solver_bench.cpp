// Solver timings over every position in play, the grid scan beside the jump tables in one run:
// solve2, hint, the full solve, the tool's --stats summary and its JSON for every position.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "solver/full_solve.h"
#include "solver/queries.h"
#include "solver/search.h"
#include "state/game_state.h"
#include "tests/grid_scan/grid_scan.h"
#include "tools/solver/analysis.h"
#include "tools/solver/json.h"
#include "tools/solver/position.h"
#include "tools/solver/reachable.h"
#include "tools/solver/stats.h"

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

// Runs `query` once on every position per iteration with the searches taking
// their steps by `method`; the per_position counter is the mean time of one call.
template <typename Query>
void over_all_positions(benchmark::State& state, scan_method method, Query query) {
    const std::vector<position_mask>& list = positions_in_play();
    use_scan(method);
    for (auto _ : state) {
        for (position_mask m : list) {
            load_position(m);
            current_move = 0;
            current_set = 0;
            query();
        }
        benchmark::ClobberMemory();
    }
    use_scan(scan_method::tables);
    state.counters["positions"] = static_cast<double>(list.size());
    state.counters["per_position"] =
        benchmark::Counter(static_cast<double>(list.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_solve2_all(benchmark::State& state, scan_method method) {
    over_all_positions(state, method, [] { benchmark::DoNotOptimize(solve2()); });
}

void BM_hint_all(benchmark::State& state, scan_method method) {
    over_all_positions(state, method, [] {
        hint();
        benchmark::DoNotOptimize(fx);
    });
}

void BM_full_solve_all(benchmark::State& state, scan_method method) {
    over_all_positions(state, method, [] {
        collect_solutions();
        benchmark::DoNotOptimize(current_set);
    });
}

// The slowest single full solve: the start board with (2, 4) empty, whose
// column-order search runs on through 278 solutions.
void BM_full_solve_worst_start(benchmark::State& state, scan_method method) {
    use_scan(method);
    for (auto _ : state) {
        load_position(start_board(11));
        current_set = 0;
        collect_solutions();
        benchmark::DoNotOptimize(current_set);
    }
    use_scan(scan_method::tables);
}

// What `zarnel-solver --stats` computes, and what it writes for every
// position in play fed to it one a line (the verdicts, the hint, the full
// solve and the exhaustive check, as JSON), without the reading and writing.
void BM_tool_stats(benchmark::State& state, scan_method method) {
    use_scan(method);
    for (auto _ : state) benchmark::DoNotOptimize(compute_stats());
    use_scan(scan_method::tables);
}

void BM_tool_json_all(benchmark::State& state, scan_method method) {
    const std::vector<position_mask>& list = positions_in_play();
    std::vector<std::string> lines;
    for (position_mask m : list) lines.push_back(position_text(m));
    use_scan(method);
    for (auto _ : state) {
        size_t bytes = 0;
        for (size_t i = 0; i < list.size(); ++i)
            bytes += report_json(lines[i], analyse_position(list[i])).size();
        benchmark::DoNotOptimize(bytes);
    }
    use_scan(scan_method::tables);
}

}  // namespace

BENCHMARK_CAPTURE(BM_solve2_all, grid_scan, scan_method::grid)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_solve2_all, tables, scan_method::tables)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_hint_all, grid_scan, scan_method::grid)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_hint_all, tables, scan_method::tables)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_full_solve_all, grid_scan, scan_method::grid)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_full_solve_all, tables, scan_method::tables)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_full_solve_worst_start, grid_scan, scan_method::grid)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_full_solve_worst_start, tables, scan_method::tables)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_tool_stats, grid_scan, scan_method::grid)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_tool_stats, tables, scan_method::tables)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_tool_json_all, grid_scan, scan_method::grid)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_tool_json_all, tables, scan_method::tables)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
