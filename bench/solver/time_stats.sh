#!/usr/bin/env bash
# CPU and wall time of `zarnel-solver --stats` and of its JSON answer for every
# position in play (the 13,920 with two or more pegs, one a line on standard
# input), beside the yardstick bit_table_positions (every position in play
# with bit tables, from the same build folder), in microseconds. One Python
# process starts every run itself and reads each child's CPU time from
# wait4, so no shell start-up is counted; the programs run in turns, so that
# all of them see the same load. Given a second zarnel-solver (say a build
# from before a change), it takes its turn too.
# Usage: bench/solver/time_stats.sh [path/to/zarnel-solver] [runs] [other/zarnel-solver]
set -euo pipefail
bin="${1:-build/tools/solver/zarnel-solver}"
runs="${2:-20}"
other="${3:-}"
reference="$(dirname "$bin")/../../bench/solver/bit_table_positions"
for b in "$bin" $other "$reference"; do
  [[ -x "$b" ]] || { echo "time_stats.sh: no executable at $b (build the zarnel-solver and bit_table_positions targets)" >&2; exit 1; }
done

positions=$(mktemp)
trap 'rm -f "$positions"' EXIT
"$bin" --reachable | awk '{ n = gsub(/x/, "x"); if (n >= 2) print }' >"$positions"

exec python3 - "$runs" "$positions" "$reference" "$bin" $other <<'EOF'
import os, statistics, sys, time

runs, positions, reference, programs = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4:]
count = sum(1 for _ in open(positions))

# What is timed: (label, argv, standard input).
cases = [("bit-table yardstick", [reference], os.devnull)]
for p in programs:
    cases.append((p + " --stats", [p, "--stats"], os.devnull))
    cases.append((p + f" (JSON, {count} positions)", [p], positions))

def timed(argv, stdin):
    """One run: wall and CPU (user + system) time in microseconds."""
    fd_in = os.open(stdin, os.O_RDONLY)
    fd_out = os.open(os.devnull, os.O_WRONLY)
    start = time.perf_counter_ns()
    pid = os.posix_spawn(argv[0], argv, os.environ,
                         file_actions=[(os.POSIX_SPAWN_DUP2, fd_in, 0), (os.POSIX_SPAWN_DUP2, fd_out, 1)])
    _, status, usage = os.wait4(pid, 0)
    wall = (time.perf_counter_ns() - start) // 1000
    os.close(fd_in)
    os.close(fd_out)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"time_stats.sh: {' '.join(argv)} failed (status {os.waitstatus_to_exitcode(status)})")
    return wall, round((usage.ru_utime + usage.ru_stime) * 1e6)

times = {label: [] for label, _, _ in cases}
for _ in range(runs):
    for label, argv, stdin in cases:
        times[label].append(timed(argv, stdin))

reference_cpu = statistics.median(cpu for _, cpu in times[cases[0][0]])
print(f"median (best) over {runs} runs each, in microseconds")
for label, _, _ in cases:
    wall = [w for w, _ in times[label]]
    cpu = [c for _, c in times[label]]
    line = f"{label}\n  CPU {statistics.median(cpu):8.0f} ({min(cpu):.0f})   wall {statistics.median(wall):8.0f} ({min(wall):.0f})"
    if label != cases[0][0]:
        line += f"   CPU {statistics.median(cpu) / max(reference_cpu, 1):.1f} x the yardstick"
    print(line)
EOF
