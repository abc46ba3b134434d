#!/usr/bin/env bash
# Runs a command (the page's tests: scripts/test-web) with Debian 12's own
# Node.js 18 as `node`, on a machine whose node is another one: the page's
# tests must pass on the Node.js Debian ships, not only on a newer one.
# Debian's nodejs and libnode packages, and the ones of their dependencies
# this machine lacks, are unpacked into a scratch folder (nothing is
# installed); Debian's node loads some of its JavaScript modules from fixed
# paths under /usr/share/nodejs, so the command runs in a mount namespace of
# its own where the scratch copy is laid over /usr/share. That needs root.
# Where the machine's node already is Debian's 18, the command just runs.
# Usage: tests/web/on_debian_node.sh COMMAND [ARGS...]
set -euo pipefail
if [[ $# -eq 0 ]]; then
  echo "usage: tests/web/on_debian_node.sh COMMAND [ARGS...]" >&2
  exit 2
fi

debian_version() { apt-cache madison nodejs 2>/dev/null | awk '$3 ~ /^18\./ { print $3; exit }'; }
version=$(debian_version)
if [[ -z "$version" && $(id -u) -eq 0 ]]; then
  apt-get update -qq
  version=$(debian_version)
fi
if [[ -z "$version" ]]; then
  echo "on_debian_node: apt knows no nodejs 18 (is this Debian 12, with its package lists?)" >&2
  exit 1
fi
if [[ "$(dpkg-query -W -f='${Version}' nodejs 2>/dev/null || true)" == "$version" ]]; then
  echo "on_debian_node: the machine's node is Debian's $version already"
  exec "$@"
fi
if [[ $(id -u) -ne 0 ]]; then
  echo "on_debian_node: laying Debian's Node.js where it looks for its modules needs root" >&2
  exit 1
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"

# The packages to unpack: nodejs at Debian's version, libnode, and, going
# down their plain dependencies (not the alternatives of a choice), every
# one this machine does not have installed.
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
depends() {
  apt-cache depends "$1" | awk '/^    /{next} /^ \|Depends:/{alt=1; next}
    /^  Depends:/{ if (!alt && $2 !~ /^</) print $2; alt=0; next } {alt=0}'
}
wanted=("nodejs=$version")
queue=(libnode108)
seen=" nodejs "
while [[ ${#queue[@]} -gt 0 ]]; do
  p=${queue[0]}
  queue=("${queue[@]:1}")
  [[ "$seen" == *" $p "* ]] && continue
  seen+="$p "
  installed "$p" && continue
  wanted+=("$p")
  mapfile -t -O "${#queue[@]}" queue < <(depends "$p")
done

mkdir "$scratch/debs" "$scratch/root" "$scratch/bin"
if ! (cd "$scratch/debs" && apt-get download "${wanted[@]}") >"$scratch/download.log" 2>&1; then
  cat "$scratch/download.log" >&2
  echo "on_debian_node: apt-get download ${wanted[*]} failed" >&2
  exit 1
fi
for deb in "$scratch"/debs/*.deb; do dpkg -x "$deb" "$scratch/root"; done
libnode=$(find "$scratch/root" -name 'libnode.so.*' -print -quit)
cat >"$scratch/bin/node" <<NODE
#!/bin/sh
LD_LIBRARY_PATH="${libnode%/*}\${LD_LIBRARY_PATH:+:\$LD_LIBRARY_PATH}" exec "$scratch/root/usr/bin/node" "\$@"
NODE
chmod 755 "$scratch/bin/node"
echo "on_debian_node: running on Debian's Node.js $version, unpacked from ${wanted[*]}"

# A private mount namespace: the scratch /usr/share laid over the machine's,
# seen by this command alone and gone when it ends.
status=0
unshare --mount --propagation private bash -c '
  set -e
  mount -t overlay overlay -o lowerdir="$1/root/usr/share:/usr/share" /usr/share
  export PATH="$1/bin:$PATH"
  [[ "$(node --version)" == v18.* ]] || { echo "on_debian_node: node is $(node --version), not 18" >&2; exit 1; }
  shift
  "$@"
' on_debian_node "$scratch" "$@" || status=$?
exit $status
