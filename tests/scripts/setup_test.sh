#!/usr/bin/env bash
# scripts/setup as a normal user, with every package missing (an empty dpkg
# database): with no sudo it prints the one apt-get line to run as root and
# ends with status 1; with sudo it installs through it and shows nothing of
# apt's output, unless apt fails; a sudo that refuses the user is told from
# a failing apt, and the line to run as root follows.
# Usage: setup_test.sh SOURCE_DIR
set -euo pipefail
fail=0
bad() { echo "setup test: $*" >&2; fail=1; }

# The two scripts with every package missing, and every command but sudo.
source "$(dirname "$0")/setup_sandbox.sh" "$1" sudo
mkdir -p "$work/sudo"
# A sudo that notes what it was asked to run and answers as apt would
# (ZARNEL_FAKE_APT=fail: as a failing apt), or (ZARNEL_FAKE_APT=refuse)
# refuses as sudo does a user not in the sudoers file, running nothing.
cat >"$work/sudo/sudo" <<'SUDO'
#!/bin/bash
if [[ "${ZARNEL_FAKE_APT:-}" == refuse ]]; then
  echo "nobody is not in the sudoers file." >&2
  exit 1
fi
echo "$*" >>"$SUDO_LOG"
echo "Reading package lists... (hundreds of lines)"
[[ "${ZARNEL_FAKE_APT:-}" != fail ]] || { echo "E: Unable to locate package nothing-here" >&2; exit 100; }
SUDO
chmod 755 "$work/sudo/sudo"
touch "$work/sudo.log"
chmod 666 "$work/sudo.log"

# Runs scripts/setup --play as a user who is not root: nobody when this is root.
setup() {
  local as=()
  [[ $(id -u) -ne 0 ]] || as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  "${as[@]}" env -i PATH="$1" HOME=/nonexistent DPKG_ADMINDIR="$work/dpkg" SUDO_LOG="$work/sudo.log" \
    ZARNEL_FAKE_APT="${2:-}" bash "$work/scripts/setup" --play >"$work/out" 2>"$work/err"
}

# No sudo: the line to run as root, and status 1.
status=0
setup "$work/bin" || status=$?
[[ $status -eq 1 ]] || bad "without sudo: status $status, not 1"
line=$(grep -x '  apt-get install -y --no-install-recommends .*' "$work/err" || true)
[[ $(wc -l <<<"$line") -eq 1 && "$line" == *" cmake "* && "$line" == *" libsdl2-dev "* ]] ||
  bad "without sudo: no one apt-get install line naming the packages in: $(cat "$work/err")"
grep -q 'needs root' "$work/err" || bad "without sudo: it does not say that root is needed: $(cat "$work/err")"
[[ ! -s "$work/out" ]] || bad "without sudo: it printed $(cat "$work/out")"
grep -q 'command not found' "$work/err" && bad "without sudo: $(cat "$work/err")"

# With sudo: apt through it, and apt's output kept back.
setup "$work/sudo:$work/bin" || bad "with sudo: status $?: $(cat "$work/err")"
grep -q '^env DEBIAN_FRONTEND=noninteractive apt-get update' "$work/sudo.log" ||
  bad "with sudo: apt-get update was not run through sudo: $(cat "$work/sudo.log")"
grep -q '^env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends .* cmake ' "$work/sudo.log" ||
  bad "with sudo: apt-get install was not run through sudo: $(cat "$work/sudo.log")"
grep -q 'package lists' "$work/out" "$work/err" && bad "with sudo: apt's output was shown"

# A failing apt: its output, and the line to run.
status=0
setup "$work/sudo:$work/bin" fail || status=$?
[[ $status -eq 1 ]] || bad "failing apt: status $status, not 1"
grep -q 'Unable to locate package' "$work/err" || bad "failing apt: its output was not shown: $(cat "$work/err")"
grep -qx '  apt-get install -y --no-install-recommends .*' "$work/err" || bad "failing apt: no apt-get line"

grep -q 'sudo refused' "$work/err" && bad "failing apt: it blames sudo: $(cat "$work/err")"

# sudo refuses the user: its message, no word of apt failing, the line to run as root.
status=0
setup "$work/sudo:$work/bin" refuse || status=$?
[[ $status -eq 1 ]] || bad "refused sudo: status $status, not 1"
grep -q 'not in the sudoers file' "$work/err" || bad "refused sudo: its message was not shown: $(cat "$work/err")"
grep -q 'sudo refused' "$work/err" || bad "refused sudo: it does not say sudo refused: $(cat "$work/err")"
grep -q 'apt-get failed' "$work/err" && bad "refused sudo: it says apt failed: $(cat "$work/err")"
[[ $(grep -cx '  apt-get install -y --no-install-recommends .* cmake .*' "$work/err") -eq 1 ]] ||
  bad "refused sudo: no one apt-get line to run as root in: $(cat "$work/err")"

[[ $fail -eq 0 ]] && echo "setup test: no sudo, sudo, a failing apt and a refusing sudo each as expected"
exit $fail
