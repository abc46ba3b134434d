#!/usr/bin/env bash
# scripts/setup --web and Node.js: a Node.js installed from elsewhere comes
# with its own npm, and Debian's npm package would conflict with it, so apt
# is asked for nodejs and npm only when their commands are missing.
# Runs as a user without root or sudo, with an empty dpkg database, and reads
# the one apt-get line that the script then prints.
# Usage: setup_web_node_test.sh SOURCE_DIR
set -euo pipefail
fail=0
bad() { echo "setup --web test: $*" >&2; fail=1; }

# Every command of the system but sudo and the system's own Node.js and npm.
source "$(dirname "$0")/setup_sandbox.sh" "$1" sudo node nodejs npm npx
mkdir -p "$work/node/bin"
# A Node.js of its own, npm beside it.
for cmd in node npm; do
  printf '#!/bin/sh\necho "%s 20.0.0"\n' "$cmd" >"$work/node/bin/$cmd"
  chmod 755 "$work/node/bin/$cmd"
done

# The packages of the apt-get line setup --web prints for PATH $1.
asked_for() {
  local as=()
  [[ $(id -u) -ne 0 ]] || as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  "${as[@]}" env -i PATH="$1" HOME=/nonexistent DPKG_ADMINDIR="$work/dpkg" \
    bash "$work/scripts/setup" --web >/dev/null 2>"$work/err" || true
  grep -x '  apt-get install -y --no-install-recommends .*' "$work/err" |
    sed 's/.*--no-install-recommends//' | tr ' ' '\n' | grep -v '^$' || true
}

# asks PATH PACKAGE yes|no: whether setup --web asks apt for the package.
asks() {
  local packages
  packages=$(asked_for "$1")
  [[ -n "$packages" ]] || { bad "no apt-get line with PATH $1: $(cat "$work/err")"; return; }
  if grep -qx "$2" <<<"$packages"; then
    [[ $3 == yes ]] || bad "it asks apt for $2 although $2 is on PATH ($1)"
  else
    [[ $3 == no ]] || bad "it does not ask apt for $2 although $2 is missing ($1)"
  fi
}

asks "$work/node/bin:$work/bin" npm no
asks "$work/node/bin:$work/bin" nodejs no
asks "$work/bin" npm yes
asks "$work/bin" nodejs yes
# The test's own fixture: the packages every build needs are asked for too.
asks "$work/node/bin:$work/bin" cmake yes

[[ $fail -eq 0 ]] && echo "setup --web test: Node.js's own npm is kept, a missing one is installed"
exit $fail
