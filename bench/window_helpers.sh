# Shell functions the benchmark scripts share: a program in a window of the
# X display in DISPLAY, found by its title. Source it; it sets nothing else.

# start_program TITLE PROGRAM [ARGS...]: starts the program in the
# background and waits (up to 10 s) for its visible window; sets pid and wid.
start_program() {
    local title=$1
    shift
    "$@" &
    pid=$!
    wid=""
    for _ in $(seq 200); do
        wid=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n1 || true)
        [[ -n "$wid" ]] && return 0
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    echo "$(basename "$0"): no window titled \"$title\"" >&2
    exit 1
}

# stop_program: ends the program start_program started, if it still runs.
stop_program() {
    [[ -n "${pid:-}" ]] || return 0
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=""
}
