#!/usr/bin/env bash
# Measures the real window at the game's waits and prints the figures:
#   1. CPU used while the program sits at a polling wait, as a percentage of
#      one core over SECONDS (default 6), from the scheduler's count of
#      /proc/<pid>/task/*/schedstat;
#   2. the same while a peg-sized block blinks every 25 ms, in a 1280 x 960
#      window and in a 640 x 480 one (a frame should cost what changed, not
#      the size of the window), and a plain SDL program (reference_window
#      --blink) blinking the same block in the same window, the yardstick;
#   3. the same blinking in full screen on 1920 x 1080 and 1366 x 768
#      displays of their own (the picture filled to the height between
#      whole scales on both), with openbox as window manager, and what the
#      game's new screens cost there (the title, then the board; full screen
#      toggled) beside a whole-window fill and push of reference_window;
#   4. the time from a key to the next frame shown (sdl_wait_bench latency).
# Runs on a virtual display of its own when DISPLAY is not set.
# Usage: bench/platform/sdl_wait_bench.sh <path to sdl_wait_bench> [SECONDS] [KEYS]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# One full-screen blink measurement, run on a display of the size asked for.
if [[ "${1:-}" == "--fullscreen-blink" ]]; then
    full_screen_blink=1
    shift
fi
if [[ -z "${DISPLAY:-}" ]]; then
    exec "$here/../../tests/platform/sdl/with_xvfb.sh" "$0" ${full_screen_blink:+--fullscreen-blink} "$@"
fi
bench=${1:?usage: sdl_wait_bench.sh <path to sdl_wait_bench> [SECONDS] [KEYS]}
seconds=${2:-6}
keys=${3:-100}

# CPU time of process $1 in nanoseconds, all its threads (the scheduler's
# own count, finer than the clock ticks of /proc/<pid>/stat).
cpu_ns() {
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{n += $1} END {print n + 0}'
}

# CPU of process $1 over `seconds`, printed as % of one core after the label $2.
measure_cpu() {
    local t0 t1 c0 c1
    t0=$(date +%s%N)
    c0=$(cpu_ns "$1")
    sleep "$seconds"
    c1=$(cpu_ns "$1")
    t1=$(date +%s%N)
    awk -v c="$((c1 - c0))" -v ns="$((t1 - t0))" -v what="$2" 'BEGIN {
        cpu = c / 1e9; wall = ns / 1e9
        printf "%s: %.3f s of CPU in %.2f s = %.3f %% of one core (goal: under 2 %%)\n",
               what, cpu, wall, 100 * cpu / wall
    }'
}

# shellcheck source=bench/window_helpers.sh
source "$here/../window_helpers.sh"

# Starts `sdl_wait_bench $1` and sets pid and window.
start() {
    start_program "Zarnel Game" sh -c 'exec "$0" "$1" >"$2"' "$bench" "$1" "$out"
    window=$wid
    for _ in $(seq 400); do
        grep -q '^waiting' "$out" && break
        sleep 0.05
    done
    sleep 1  # let start-up settle
}

# The key ends the wait (sent through XTEST: the window goes away as soon as
# the key lands, so nothing may be addressed to it after).
finish() {
    xdotool windowfocus --sync "$window"
    xdotool key q
    wait "$pid"
}

out=$(mktemp)
trap 'rm -f "$out"' EXIT

if [[ -n "${full_screen_blink:-}" ]]; then
    wm=""
    if command -v openbox >/dev/null; then
        openbox >/dev/null 2>&1 &
        wm=$!
        sleep 1
    fi
    start blink-fullscreen
    eval "$(xdotool getwindowgeometry --shell "$window")"
    measure_cpu "$pid" "blinking a peg in full screen, $WIDTH x $HEIGHT"
    finish
    grep -E '^(blinking|new screen)' "$out"
    # The yardstick in the same run: a plain window-surface program filling
    # and pushing its whole full-screen window, once per key.
    reference=$(dirname "$bench")/reference_window
    if [[ -x "$reference" ]]; then
        start_program "Reference window" sh -c 'exec "$0" --fullscreen >"$1"' "$reference" "$out"
        window=$wid
        sleep 0.5
        xdotool windowfocus --sync "$window"
        for _ in $(seq 30); do xdotool key x; sleep 0.03; done
        xdotool key Escape
        wait "$pid"
        cat "$out"
    fi
    [[ -n "$wm" ]] && kill "$wm"
    exit 0
fi

start idle
measure_cpu "$pid" "idle at a polling wait"
finish

start blink
eval "$(xdotool getwindowgeometry --shell "$window")"
measure_cpu "$pid" "blinking a peg in a $WIDTH x $HEIGHT window"
blink_w=$WIDTH blink_h=$HEIGHT
xdotool windowsize --sync "$window" 640 480
sleep 0.5
measure_cpu "$pid" "blinking a peg in a 640 x 480 window"
finish
grep -E '^(blinking|new screen)' "$out"

# The yardstick in the same run: a plain window-surface program filling and
# pushing the same block, scaled the same, every 25 ms.
reference=$(dirname "$bench")/reference_window
if [[ -x "$reference" ]]; then
    start_program "Reference window" "$reference" --blink "$blink_w" "$blink_h"
    window=$wid
    sleep 1
    measure_cpu "$pid" "reference: the same block blinking in a $blink_w x $blink_h window"
    xdotool windowfocus --sync "$window"
    xdotool key Escape
    wait "$pid" || true
fi

"$bench" latency "$keys"

for screen in 1920x1080x24 1366x768x24; do
    ZARNEL_XVFB_SCREEN=$screen env -u DISPLAY "$0" --fullscreen-blink "$bench" "$seconds"
done
