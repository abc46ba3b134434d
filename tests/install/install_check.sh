#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what landed there:
# every file in its place, the menu entry (desktop-file-validate), the
# AppStream metainfo (appstreamcli validate --no-net), the manual pages
# (man --warnings), and that the installed programs and the menu entry's
# Exec line run.
# Usage: install_check.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail=0
bad() { echo "install check: $*" >&2; fail=1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

expected=(
  bin/zarnel bin/zarnel-solver
  share/applications/org.zarnel.Zarnel.desktop
  share/metainfo/org.zarnel.Zarnel.metainfo.xml
  share/man/man6/zarnel.6 share/man/man6/zarnel-solver.6
  share/doc/zarnel/README.md share/doc/zarnel/LICENSE share/doc/zarnel/LICENSE.fonts
)
for size in 16 32 48 64 128 256; do expected+=("share/icons/hicolor/${size}x${size}/apps/zarnel.png"); done
for f in "${expected[@]}"; do [[ -f "$prefix/$f" ]] || bad "missing $f"; done
for size in 16 32 48 64 128 256; do
  got=$(identify -format '%wx%h %[channels]' "$prefix/share/icons/hicolor/${size}x${size}/apps/zarnel.png" 2>&1)
  [[ "$got" == "${size}x${size} srgba" ]] || bad "icon ${size}: $got"
done

desktop="$prefix/share/applications/org.zarnel.Zarnel.desktop"
out=$(desktop-file-validate "$desktop" 2>&1) || bad "desktop-file-validate: $out"
[[ -z "$out" ]] || bad "desktop-file-validate: $out"
for key in 'Categories=Game;LogicGame;' 'Icon=zarnel' "Exec=$prefix/bin/zarnel"; do
  grep -qxF "$key" "$desktop" || bad "the menu entry has no line $key"
done
grep -q '^Comment=.' "$desktop" || bad "the menu entry has no Comment"
grep -q '^Keywords=.' "$desktop" || bad "the menu entry has no Keywords"

out=$(appstreamcli validate --no-net "$prefix/share/metainfo/org.zarnel.Zarnel.metainfo.xml" 2>&1) ||
  bad "appstreamcli validate: $out"

for page in zarnel zarnel-solver; do
  err=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$prefix/share/man/man6/$page.6" 2>&1 >/dev/null)
  [[ -z "$err" ]] || bad "man --warnings $page.6: $err"
done

# The menu entry's command, as a desktop runs it: here only with --version,
# which needs no display.
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
version=$($exec_line --version 2>&1) || bad "the menu entry's Exec line failed: $version"
[[ "$version" == zarnel\ * ]] || bad "the menu entry's program said: $version"
out=$(echo oxxxxxxxxxxxxxx | "$prefix/bin/zarnel-solver" | head -c 40)
[[ "$out" == '{"position":"oxxxxxxxxxxxxxx","pegs":14,'* ]] || bad "the installed solver said: $out"

[[ $fail -eq 0 ]] && echo "install check: $(find "$prefix" -type f | wc -l) files in place and valid"
exit $fail
