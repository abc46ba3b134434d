#!/usr/bin/env bash
# What the source package is made of (tracked_files in scripts/common.sh):
# the files git tracks, as they are in the work tree, and nothing untracked
# or ignored, names with blanks included.
# Usage: source_files_test.sh SOURCE_DIR
set -euo pipefail
src=$1
repo=$(mktemp -d)
trap 'rm -rf "$repo"' EXIT
cd "$repo"
git init -q .
mkdir sub
echo one >a
echo two >"sub/with blank"
echo three >deleted
echo '*.png' >.gitignore
git add a "sub/with blank" deleted .gitignore
echo changed >a
rm deleted
echo stray >untracked
echo picture >zarnel-20261224-120000.png

source "$src/scripts/common.sh"
got=$(tracked_files | tr '\0' '\n' | sort)
want=$(printf '%s\n' .gitignore a "sub/with blank")
if [[ "$got" != "$want" ]]; then
  echo "source files test: got [$got], want [$want]" >&2
  exit 1
fi
echo "source files test: tracked files only"
