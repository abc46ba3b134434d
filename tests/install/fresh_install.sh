#!/usr/bin/env bash
# The package on a fresh Debian 12 system, a minimal one made with
# debootstrap in a temporary folder: `apt-get install ./zarnel_*.deb` pulls
# in only what runs the game (no compiler, no -dev package, not the font
# packages the build converts), the menu entry's Exec line opens the game's
# window (on an Xvfb display of the host, reached through its abstract
# socket), `apt-get remove zarnel` takes away every file it brought, and
# `apt-get autoremove` then what it pulled in.
# Usage: fresh_install.sh PACKAGE.deb
#   (as root; needs debootstrap, Xvfb, xdotool and Debian's mirror,
#   ZARNEL_DEBIAN_MIRROR, default http://deb.debian.org/debian)
set -euo pipefail
deb=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
mirror=${ZARNEL_DEBIAN_MIRROR:-http://deb.debian.org/debian}
root=$(mktemp -d /tmp/zarnel-fresh-XXXXXX)
log=$(mktemp /tmp/zarnel-fresh-log-XXXXXX)
trap 'rm -rf "$root" "$log"' EXIT
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root DEBIAN_FRONTEND=noninteractive "$@"; }
fail() { echo "fresh install: $*" >&2; exit 1; }

echo "fresh install: a minimal Debian 12 in $root"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$log" 2>&1 || { tail -n 20 "$log" >&2; fail "debootstrap failed"; }
in_root apt-get update -qq >"$log" 2>&1 || { cat "$log" >&2; fail "apt-get update failed"; }

cp "$deb" "$root/tmp/"
in_root dpkg-query -W -f '${Package}\n' | sort >"$root/tmp/before"
in_root apt-get install -y -qq "/tmp/$(basename "$deb")" >"$log" 2>&1 || { cat "$log" >&2; fail "apt-get install failed"; }
in_root dpkg-query -W -f '${Package}\n' | sort >"$root/tmp/after"
pulled=$(comm -13 "$root/tmp/before" "$root/tmp/after" | grep -vx zarnel || true)
echo "fresh install: apt-get install pulled in $(wc -w <<<"$pulled") packages besides zarnel"
build_only=$(grep -E -- '-dev$|^(gcc|g\+\+|cpp|clang|llvm|cmake|make|binutils|pkg-?conf|debhelper|dpkg-dev|build-essential)|^(hershey-fonts-data|console-setup|googletest|xvfb|imagemagick)' <<<"$pulled" || true)
[[ -z "$build_only" ]] || fail "apt-get install pulled in what only building needs: $build_only"

# The menu entry's command opens the window; SIGTERM ends the game cleanly,
# and then the process by that signal (status 143).
entry=$(ls "$root"/usr/share/applications/*.desktop)
exec_line=$(sed -n 's/^Exec=//p' "$entry")
[[ -x "$root$exec_line" ]] || fail "the menu entry's Exec ($exec_line) is no program in the package"
"$here/../platform/sdl/with_xvfb.sh" bash -c '
  chroot "$1" env -i PATH=/usr/games:/usr/bin:/bin HOME=/root DISPLAY="$DISPLAY" $2 2>/dev/null &
  game=$!
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "^Zarnel Game\$" >/dev/null 2>&1 && break
    sleep 0.1
  done
  found=$(xdotool search --onlyvisible --name "^Zarnel Game\$" 2>/dev/null || true)
  kill -TERM "$game"
  wait "$game"; rc=$?
  [[ -n "$found" && $rc -eq 143 ]] || { echo "fresh install: the menu entry did not open the game (window: ${found:-none}, status $rc)" >&2; exit 1; }
' check "$root" "$exec_line" || exit 1
echo "fresh install: the menu entry's Exec line ($exec_line) opened the game's window"

# Removing the package leaves none of its files, and no configuration.
in_root dpkg -L zarnel >"$root/tmp/files"
in_root apt-get remove -y -qq zarnel >"$log" 2>&1 || { cat "$log" >&2; fail "apt-get remove failed"; }
status=$(in_root dpkg-query -W -f '${db:Status-Status}' zarnel 2>/dev/null || echo not-installed)
[[ "$status" == not-installed ]] || fail "after apt-get remove, dpkg still knows zarnel as $status"
left=()
while IFS= read -r f; do
  [[ -e "$root$f" && ! -d "$root$f" ]] && left+=("$f")
done <"$root/tmp/files"
while IFS= read -r f; do left+=("${f#"$root"}"); done < <(find "$root" -mindepth 1 -xdev -path "$root/tmp" -prune -o -iname '*zarnel*' -print)
[[ ${#left[@]} -eq 0 ]] || { fail "apt-get remove left behind: ${left[*]}"; }
echo "fresh install: apt-get remove zarnel left none of its $(wc -l <"$root/tmp/files") paths behind"

# What it pulled in stays until autoremove, which takes all of it away.
in_root apt-get autoremove -y -qq >"$log" 2>&1 || { cat "$log" >&2; fail "apt-get autoremove failed"; }
# (removed packages keep a line in dpkg's database; only installed ones count)
in_root dpkg-query -W -f '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p' | sort >"$root/tmp/autoremoved"
kept=$(comm -13 "$root/tmp/before" "$root/tmp/autoremoved")
[[ -z "$kept" ]] || fail "apt-get autoremove left what zarnel pulled in: $kept"
echo "fresh install: apt-get autoremove took away the $(wc -w <<<"$pulled") packages it pulled in"
