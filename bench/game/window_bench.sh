#!/usr/bin/env bash
# The zarnel program in a real window under Xvfb: the CPU it uses while it sits
# at the X prompt with the landed peg blinking (as % of one core; the goal is
# under 2 %), and its peak resident memory (VmHWM) after a game with a Solve
# and its replay. Measured and printed, never asserted.
# Usage: bench/game/window_bench.sh [path/to/zarnel] [seconds]   (defaults: build/app/zarnel, 10)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
zarnel=$(realpath "${1:-$root/build/app/zarnel}")
seconds=${2:-10}

# A display of its own (Xvfb), then this script again on it.
if [[ -z "${ZARNEL_BENCH_ON_XVFB:-}" ]]; then
    exec env ZARNEL_BENCH_ON_XVFB=1 "$root/tests/platform/sdl/with_xvfb.sh" "$0" "$zarnel" "$seconds"
fi

# shellcheck source=bench/window_helpers.sh
source "$root/bench/window_helpers.sh"
trap 'kill "$pid" 2>/dev/null || true' EXIT
start_program "Zarnel Game" "$zarnel"

cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
# CPU of the program over `seconds` of wall time, as % of one core.
measure_cpu() {
    local t0 t1 s0 s1
    t0=$(cpu_ticks)
    s0=$(date +%s.%N)
    sleep "$seconds"
    t1=$(cpu_ticks)
    s1=$(date +%s.%N)
    awk -v t="$((t1 - t0))" -v hz="$hz" -v a="$s0" -v b="$s1" -v what="$1" \
        'BEGIN { printf "CPU %s: %.2f %% of one core over %.1f s\n", what, 100 * t / hz / (b - a), b - a }'
}

sleep 4.5  # the title
xdotool windowfocus --sync "$wid"
eval "$(xdotool getwindowgeometry --shell "$wid")"
echo "Window ${WIDTH} x ${HEIGHT}"
measure_cpu "at the starting-hole prompt (nothing blinks)"
xdotool key --delay 100 4 0
sleep 0.5
xdotool key --delay 100 2 2 KP_9  # a move; the next turn blinks the peg that landed
sleep 1
measure_cpu "at the X prompt with the landed peg blinking (goal < 2 %)"
# Each blink phase is a frame; what a frame costs grows with the window.
xdotool windowsize --sync "$wid" 640 480
sleep 1
measure_cpu "the same in a 640 x 480 window"

hwm() { awk '/^VmHWM/ {print $2 " " $3}' "/proc/$pid/status"; }
echo "Peak resident memory after the first moves: $(hwm)"
# The heaviest part of a game: the full solve, then a few replayed jumps.
xdotool key --delay 150 s space space space
sleep 1
echo "Peak resident memory after a Solve and its replay: $(hwm)"

xdotool key --delay 150 q
sleep 0.5
xdotool key n
status=0
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
done
wait "$pid" || status=$?
trap - EXIT
echo "Exit status after \"[N]o\": $status"
