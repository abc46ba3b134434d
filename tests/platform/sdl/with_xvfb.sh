#!/usr/bin/env bash
# Runs a command on a virtual X display of its own (1280 x 1024, 24-bit colour,
# or the screen ZARNEL_XVFB_SCREEN names as WxHxDEPTH).
#
# Xvfb picks a free display number itself and reports it (-displayfd), so any
# number of these can start at the same moment, as under `ctest -j`; guessing
# a free number from lock files (xvfb-run -a) races when two start together.
set -uo pipefail

command -v Xvfb >/dev/null || { echo "with_xvfb: Xvfb is not installed (package xvfb)" >&2; exit 1; }

numfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 "${ZARNEL_XVFB_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$numfile" 2>/dev/null &
xvfb=$!
cleanup() {
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
    rm -f "$numfile"
}
trap cleanup EXIT

for _ in $(seq 200); do
    [[ -s "$numfile" ]] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.05
done
num=$(head -n1 "$numfile")
[[ -n "$num" ]] || { echo "with_xvfb: Xvfb did not start" >&2; exit 1; }

# The command runs in the background so that a stop (a test time-out) reaches it too.
DISPLAY=":$num" "$@" &
child=$!
trap 'kill "$child" 2>/dev/null' TERM INT
rc=0
wait "$child" || rc=$?
# A stop interrupts that wait; then collect the command's own end.
if kill -0 "$child" 2>/dev/null; then
    rc=0
    wait "$child" || rc=$?
fi
exit "$rc"
