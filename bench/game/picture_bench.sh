#!/usr/bin/env bash
# How soon the zarnel program's pictures reach the X server, beside a plain
# SDL2 window-surface program (reference_window) measured the same way in the
# same run, both timed from outside by picture_probe (Damage and XTEST):
#   first  exec -> first picture, in a window and in full screen (openbox as
#          window manager; the first picture that covers the screen), RUNS
#          runs each;
#   keys   a key -> the changed picture at the starting-hole prompt's second
#          digit (the turn screen), then REPEATS times over: the X and Y
#          prompts with nothing marked, the direction prompt (a refused move:
#          "Invalid move!") and the key that dismisses it (the next turn's
#          screen); the reference redraws its whole window per key.
# Measured and printed, never asserted; the ratios are the figures to read.
# Usage: bench/game/picture_bench.sh [first|keys|all] [build dir] [runs] [repeats]
#        (defaults: all, build, 7, 15)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
what=${1:-all}
build=$(realpath "${2:-$root/build}")
runs=${3:-7}
repeats=${4:-15}
zarnel=${ZARNEL:-$build/app/zarnel}
probe=$build/bench/platform/picture_probe
reference=$build/bench/platform/reference_window

if [[ -z "${ZARNEL_BENCH_ON_XVFB:-}" ]]; then
    exec env ZARNEL_BENCH_ON_XVFB=1 "$root/tests/platform/sdl/with_xvfb.sh" "$0" "$what" "$build" "$runs" "$repeats"
fi
# shellcheck source=bench/window_helpers.sh
source "$root/bench/window_helpers.sh"

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# first_picture <label> [--full] <title> <program...>: the median over `runs` runs.
first_picture() {
    local label=$1
    shift
    for _ in $(seq "$runs"); do
        "$probe" first "$@" | awk '{ print $(NF - 1) }'
    done | median | awk -v l="$label" '{ printf "  %-40s %7.1f ms\n", l, $1 }'
}

first() {
    echo "exec -> first picture (median of $runs):"
    first_picture "reference, window 1280 x 960" "Reference window" "$reference" 1280 960
    first_picture "zarnel, window" "Zarnel Game" "$zarnel"
    # Full screen on a 1920 x 1080 display of its own.
    ZARNEL_XVFB_SCREEN=1920x1080x24 "$root/tests/platform/sdl/with_xvfb.sh" "$0" first-full "$build" "$runs" "$repeats"
}

first_full() {
    openbox >/dev/null 2>&1 &
    local wm=$!
    sleep 1
    first_picture "reference, full screen 1920 x 1080" --full "Reference window" "$reference" --fullscreen
    first_picture "zarnel, full screen 1920 x 1080" --full "Zarnel Game" "$zarnel" --fullscreen
    kill "$wm"
    wait "$wm" 2>/dev/null || true
}

keys() {
    local specs=() i
    echo "key -> changed picture (median of $repeats), $(xdpyinfo | awk '/dimensions/ { print $2 }') display:"
    "$reference" 1280 960 >/dev/null &
    local ref=$!
    for ((i = 0; i < repeats; i++)); do specs+=("reference=x"); done
    "$probe" keys "Reference window" "${specs[@]}"
    kill "$ref"
    wait "$ref" 2>/dev/null || true

    # 4 0 starts with hole (4, 0) empty; then column 9, row 9 and keypad 5
    # (no direction) is a move the rules refuse, at prompts where no peg is
    # marked, and the space that dismisses "Invalid move!" begins the next
    # turn, back at the X prompt, so every repeat types at the same prompts.
    start_program "Zarnel Game" "$zarnel"
    sleep 4.5 # the title
    specs=("starting hole's first digit=4" "second digit -> turn screen=0")
    for ((i = 0; i < repeats; i++)); do
        specs+=("X prompt=9" "Y prompt=9" "direction -> Invalid move!=5" "a key -> next turn=space")
    done
    "$probe" keys "Zarnel Game" "${specs[@]}"
    stop_program
}

case "$what" in
first) first ;;
first-full) first_full ;;
keys) keys ;;
all) first && keys ;;
*) echo "usage: picture_bench.sh [first|keys|all] [build dir] [runs] [repeats]" >&2; exit 2 ;;
esac
