#!/usr/bin/env bash
# Launches the game many times under CPU load and closes each window as soon
# as it is shown, to catch a start-up that fails now and then. Not part of
# the test suite (it takes minutes); run it by hand after changing start-up.
#
# Usage: tests/platform/sdl/launch_many.sh GAME CLOSE_WINDOW_TOOL [LAUNCHES] [WORKERS] [LOAD]
#   GAME               the built game (build/app/zarnel)
#   CLOSE_WINDOW_TOOL  build/tests/platform/sdl/zarnel_close_window
#   LAUNCHES           launches per worker (default 50)
#   WORKERS            workers, each on an Xvfb display of its own (default 4)
#   LOAD               busy loops running meanwhile (default: the number of cores)
#
# Prints one line per launch that did not end with status 0 after the close,
# with what it printed, then the totals. Exit status 1 when any launch failed.
set -uo pipefail

game=${1:?usage: launch_many.sh GAME CLOSE_WINDOW_TOOL [LAUNCHES] [WORKERS] [LOAD]}
closer=${2:?usage: launch_many.sh GAME CLOSE_WINDOW_TOOL [LAUNCHES] [WORKERS] [LOAD]}
launches=${3:-50}
workers=${4:-4}
load=${5:-$(nproc)}
here=$(cd "$(dirname "$0")" && pwd)
out=$(mktemp -d)

busy=()
stop_load() {
    for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null; done
    busy=()
}
trap 'stop_load; rm -rf "$out"' EXIT
for _ in $(seq "$load"); do
    (while :; do :; done) &
    busy+=($!)
done

# One worker: launches the game LAUNCHES times on its own display. Each launch
# waits (at most 30 s) for the window, closes it, and waits (at most 10 s) for
# the end; a launch that outlives that is killed and counted as a failure.
worker() {
    local w=$1
    for i in $(seq "$launches"); do
        local log="$out/$w.$i"
        "$game" </dev/null >"$log.out" 2>"$log.err" &
        local pid=$! id="" waited=0
        while ((waited < 300)) && kill -0 "$pid" 2>/dev/null; do
            id=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n1)
            [[ -n "$id" ]] && break
            sleep 0.1
            waited=$((waited + 1))
        done
        [[ -n "$id" ]] && "$closer" "$id" 2>/dev/null
        local rc=0 t=0
        while kill -0 "$pid" 2>/dev/null && ((t < 100)); do
            sleep 0.1
            t=$((t + 1))
        done
        kill -0 "$pid" 2>/dev/null && kill -KILL "$pid"
        wait "$pid" || rc=$?
        echo "$rc ${id:-nowindow}" >"$log.rc"
    done
}
export -f worker
export game closer launches out

running=()
for w in $(seq "$workers"); do
    "$here/with_xvfb.sh" bash -c "worker $w" &
    running+=($!)
done
wait "${running[@]}"
stop_load

total=0 failed=0
for rcfile in "$out"/*.rc; do
    total=$((total + 1))
    read -r rc id <"$rcfile"
    base=${rcfile%.rc}
    if [[ "$rc" != 0 || "$id" == nowindow ]]; then
        failed=$((failed + 1))
        echo "launch ${base##*/}: status $rc, window $id"
        echo "  stdout: $(head -c 300 "$base.out" | tr '\n' '|')"
        echo "  stderr: $(head -c 300 "$base.err" | tr '\n' '|')"
    fi
done
echo "launches: $total, failed: $failed (workers $workers, busy loops $load)"
((failed == 0))
