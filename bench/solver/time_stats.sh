#!/usr/bin/env bash
# Measures the wall time of `zarnel-solver --stats` over a few runs and prints it.
# Usage: bench/solver/time_stats.sh [path/to/zarnel-solver] [runs]
set -euo pipefail
bin="${1:-build/tools/solver/zarnel-solver}"
runs="${2:-5}"
[[ -x "$bin" ]] || { echo "time_stats.sh: no executable at $bin (build the zarnel-solver target)" >&2; exit 1; }

best=""
total=0
for ((i = 1; i <= runs; i++)); do
  start=$(date +%s%N)
  "$bin" --stats >/dev/null
  end=$(date +%s%N)
  ms=$(( (end - start) / 1000000 ))
  total=$(( total + ms ))
  if [[ -z "$best" || $ms -lt $best ]]; then best=$ms; fi
done
echo "zarnel-solver --stats: best ${best} ms, mean $(( total / runs )) ms over ${runs} runs"
