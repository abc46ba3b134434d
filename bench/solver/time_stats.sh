#!/usr/bin/env bash
# Wall time of `zarnel-solver --stats` and of its JSON answer for every position
# in play (the 13,920 with two or more pegs, one a line on standard input), best
# and mean over a few runs. Given a second program (say a build from before a
# change), runs the two in turns, so that both see the same load. In the same
# turns it runs the yardstick bit_table_positions (every position in play
# with bit tables, from the same build folder) and prints each figure also
# as a multiple of it.
# Usage: bench/solver/time_stats.sh [path/to/zarnel-solver] [runs] [other/zarnel-solver]
set -euo pipefail
bin="${1:-build/tools/solver/zarnel-solver}"
runs="${2:-5}"
other="${3:-}"
for b in "$bin" $other; do
  [[ -x "$b" ]] || { echo "time_stats.sh: no executable at $b (build the zarnel-solver target)" >&2; exit 1; }
done

reference="$(dirname "$bin")/../../bench/solver/bit_table_positions"
[[ -x "$reference" ]] || reference=""

positions=$(mktemp)
trap 'rm -f "$positions"' EXIT
"$bin" --reachable | awk '{ n = gsub(/x/, "x"); if (n >= 2) print }' >"$positions"

# ms <program> <what>: one run, in milliseconds.
ms() {
  local start end
  start=$(date +%s%N)
  if [[ "$1" == "$reference" ]]; then "$1" >/dev/null
  elif [[ "$2" == stats ]]; then "$1" --stats >/dev/null
  else "$1" <"$positions" >/dev/null; fi
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}

for what in stats json; do
  declare -A best=() total=()
  for ((i = 1; i <= runs; i++)); do
    for b in "$bin" $other $reference; do
      t=$(ms "$b" "$what")
      total[$b]=$((${total[$b]:-0} + t))
      if [[ -z "${best[$b]:-}" || $t -lt ${best[$b]} ]]; then best[$b]=$t; fi
    done
  done
  for b in "$bin" $other; do
    label="--stats"
    [[ "$what" == json ]] && label="JSON, $(wc -l <"$positions") positions"
    ratio=""
    if [[ -n "$reference" ]]; then
      ratio=$(awk -v a="${best[$b]}" -v r="${best[$reference]}" 'BEGIN { printf ", %.1f x the bit tables", a / (r > 0 ? r : 1) }')
    fi
    echo "$b ($label): best ${best[$b]} ms, mean $((total[$b] / runs)) ms over $runs runs$ratio"
  done
  [[ -n "$reference" ]] && echo "  bit-table yardstick: best ${best[$reference]} ms"
  unset best total
done
