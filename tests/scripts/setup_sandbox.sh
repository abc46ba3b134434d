# Sourced by the scripts/setup tests: a folder any user can read ($work,
# removed on exit) holding the two scripts, an empty dpkg database (every
# package missing) and $work/bin, a PATH with every command of the system
# but those named.
# Usage: source setup_sandbox.sh SOURCE_DIR NAME...
src=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
mkdir -p "$work/scripts" "$work/dpkg" "$work/bin"
cp "$src/scripts/setup" "$src/scripts/common.sh" "$work/scripts/"
touch "$work/dpkg/status"
for f in /usr/local/bin/* /usr/bin/* /usr/sbin/* /bin/* /sbin/*; do
  name=${f##*/}
  for left_out in "$@"; do [[ "$name" != "$left_out" ]] || continue 2; done
  [[ -e "$work/bin/$name" ]] || ln -s "$f" "$work/bin/$name"
done
