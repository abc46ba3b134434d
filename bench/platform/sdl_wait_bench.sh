#!/usr/bin/env bash
# Measures the real window at the game's waits and prints the figures:
#   1. CPU used while the program sits at a polling wait, as a percentage of
#      one core over SECONDS (default 6), from /proc/<pid>/stat utime+stime;
#   2. the time from a key to the next frame shown (sdl_wait_bench latency).
# Runs on a virtual display of its own when DISPLAY is not set.
# Usage: bench/platform/sdl_wait_bench.sh <path to sdl_wait_bench> [SECONDS] [KEYS]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
if [[ -z "${DISPLAY:-}" ]]; then
    exec "$here/../../tests/sdl/with_xvfb.sh" "$0" "$@"
fi
bench=${1:?usage: sdl_wait_bench.sh <path to sdl_wait_bench> [SECONDS] [KEYS]}
seconds=${2:-6}
keys=${3:-100}

cpu_ticks() { # utime + stime of a process, in clock ticks
    local stat
    stat=$(<"/proc/$1/stat")
    stat=${stat##*) }  # fields after the command name, starting at field 3
    read -r -a f <<<"$stat"
    echo $((f[11] + f[12]))
}

"$bench" idle >/dev/null &
pid=$!
window=$(xdotool search --sync --onlyvisible --name '^Zarnel Game$' | head -n1)
sleep 1  # let start-up settle
hz=$(getconf CLK_TCK)
t0=$(date +%s%N)
c0=$(cpu_ticks "$pid")
sleep "$seconds"
c1=$(cpu_ticks "$pid")
t1=$(date +%s%N)
# The key ends the wait (sent through XTEST: the window goes away as soon as
# the key lands, so nothing may be addressed to it after).
xdotool windowfocus --sync "$window"
xdotool key q
wait "$pid"

awk -v c="$((c1 - c0))" -v hz="$hz" -v ns="$((t1 - t0))" 'BEGIN {
    cpu = c / hz; wall = ns / 1e9
    printf "idle at a polling wait: %.2f s of CPU in %.2f s = %.2f %% of one core (goal: under 2 %%)\n",
           cpu, wall, 100 * cpu / wall
}'

"$bench" latency "$keys"
