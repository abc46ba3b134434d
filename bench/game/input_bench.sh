#!/usr/bin/env bash
# The zarnel program in a real window under Xvfb, measured and printed, never
# asserted:
#   idle   CPU (% of one core) and wake-ups a second (context switches of all
#          its threads, from /proc) while it sits at the starting-hole prompt,
#          the first turn's X prompt (no peg is marked, but the blink loop's
#          25 ms delays run), the replay's first prompt (a plain wait, nothing
#          blinks) and the play-again dialog. Goal at the plain waits: under
#          0.2 % of a core and under 10 wake-ups a second.
#   flood  N quick clicks on [U]ndo (one xdotool command, no delay between
#          them) and 0.3 s later the key q at the X prompt: the seconds from
#          sending them to the dialog on the screen, for N = 100, 400 and
#          1000. A key typed while a turn begins is flushed, so q is typed
#          again each 1.5 s without the dialog, as the game's test does.
# Usage: bench/game/input_bench.sh [idle|flood|all] [path/to/zarnel] [seconds]
#        (defaults: all, build/app/zarnel, 5; window_layout from build/bench)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
what=${1:-all}
zarnel=$(realpath "${2:-$root/build/app/zarnel}")
seconds=${3:-5}
layout=${WINDOW_LAYOUT:-$root/build/bench/platform/window_layout}

if [[ -z "${ZARNEL_BENCH_ON_XVFB:-}" ]]; then
    exec env ZARNEL_BENCH_ON_XVFB=1 "$root/tests/platform/sdl/with_xvfb.sh" "$0" "$what" "$zarnel" "$seconds"
fi

# shellcheck source=bench/window_helpers.sh
source "$root/bench/window_helpers.sh"
pid=""
trap 'stop_program' EXIT

start() {
    start_program "Zarnel Game" "$zarnel"
    sleep 4.5 # the title
    xdotool windowfocus --sync "$wid"
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    # Where the picture lies in the window, by the window's own rule.
    read -r xscale yscale left top < <("$layout" "$WIDTH" "$HEIGHT")
    left=$((X + left))
    top=$((Y + top))
}

stop() { stop_program; }

# Screen coordinates of picture pixel (gx, gy).
sx() { awk -v o="$left" -v s="$xscale" -v g="$gx" 'BEGIN { print int(o + (g + 0.5) * s) }'; }
sy() { awk -v o="$top" -v s="$yscale" -v g="$gy" 'BEGIN { print int(o + (g + 0.5) * s) }'; }

# The colour of picture pixel (gx, gy) as rrggbb.
pixel() {
    import -silent -window root -crop "1x1+$(sx)+$(sy)" -depth 8 txt:- 2>/dev/null |
        sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr 'A-F' 'a-f'
}

cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
switches() {
    cat /proc/"$pid"/task/*/status 2>/dev/null |
        awk '/^(non)?voluntary_ctxt_switches/ {n += $2} END {print n}'
}

measure() {
    local hz t0 t1 c0 c1 w0 w1
    hz=$(getconf CLK_TCK)
    sleep 1
    t0=$(date +%s%N)
    c0=$(cpu_ticks)
    w0=$(switches)
    sleep "$seconds"
    c1=$(cpu_ticks)
    w1=$(switches)
    t1=$(date +%s%N)
    awk -v c="$((c1 - c0))" -v w="$((w1 - w0))" -v hz="$hz" -v ns="$((t1 - t0))" -v what="$1" 'BEGIN {
        wall = ns / 1e9
        printf "%-44s %6.2f %% of a core  %7.1f wake-ups/s\n", what, 100 * c / hz / wall, w / wall
    }'
}

idle() {
    start
    measure "starting-hole prompt"
    xdotool key --delay 100 4 0
    measure "X prompt, first turn (blink delays run)"
    xdotool key s
    sleep 1
    measure "replay's first prompt"
    xdotool key q
    measure "play-again dialog"
    stop
}

flood() {
    local n gx gy t0 t1 typed again
    for n in 100 400 1000; do
        start
        xdotool key --delay 100 4 0
        sleep 0.5
        gx=400 gy=38 # [U]ndo: every click a new turn on the same board
        xdotool mousemove "$(sx)" "$(sy)"
        t0=$(date +%s%N)
        xdotool click --repeat "$n" --delay 0 1 sleep 0.3 key q
        typed=$(date +%s%N) again=0
        gx=144 gy=239 # the dialog's frame
        while [[ "$(pixel)" != "5555ff" ]]; do
            kill -0 "$pid" 2>/dev/null || { echo "input_bench: the program ended" >&2; exit 1; }
            if (($(date +%s%N) - typed > 1500000000)); then
                xdotool key q
                typed=$(date +%s%N) again=$((again + 1))
            fi
            if (($(date +%s%N) - t0 > 200000000000)); then
                echo "flood of $n clicks, then q: no dialog after 200 s"
                break
            fi
            sleep 0.05
        done
        t1=$(date +%s%N)
        awk -v n="$n" -v ns="$((t1 - t0))" -v again="$again" 'BEGIN {
            printf "flood of %4d clicks, then q: dialog after %6.2f s (q typed again %d times)\n", n, ns / 1e9, again }'
        stop
    done
}

case "$what" in
idle) idle ;;
flood) flood ;;
all) idle && flood ;;
*) echo "usage: input_bench.sh [idle|flood|all] [zarnel] [seconds]" >&2; exit 2 ;;
esac
