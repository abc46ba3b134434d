# Sourced by the scripts beside it (not run): running a command as root, and
# the CMake configuration of each build folder, written once.

# Whether this user can run commands as root: it is root, or has sudo.
can_be_root() {
  [[ $(id -u) -eq 0 ]] || command -v sudo >/dev/null
}

# Runs a command as root: directly when this is root, else through sudo.
as_root() {
  if [[ $(id -u) -eq 0 ]]; then
    "$@"
  else
    sudo "$@"
  fi
}

# How to run a command as root, for a message: as it stands for root,
# "sudo CMD" for a user with sudo, else "CMD (as root)".
as_root_hint() {
  if [[ $(id -u) -eq 0 ]]; then
    echo "$*"
  elif command -v sudo >/dev/null; then
    echo "sudo $*"
  else
    echo "$* (as root)"
  fi
}

# Configures one build folder, quietly, from the top folder of the tree:
#   configure play      build/       the game (tests as build/ last had them)
#   configure test      build/       the game, the test suites and benchmarks
#   configure sanitize  build-asan/  the test suites under ASan and UBSan
#   configure fuzz      build-fuzz/  the whole-game fuzzer (clang)
#   configure web       build-web/   the browser version (Emscripten)
configure() {
  case "$1" in
    play) cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo ;;
    test) cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DZARNEL_BENCH=ON ;;
    sanitize)
      cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DZARNEL_SANITIZE=ON -DBUILD_TESTING=ON -DZARNEL_BENCH=OFF
      ;;
    fuzz)
      CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DZARNEL_FUZZ=ON -DZARNEL_SANITIZE=ON -DBUILD_TESTING=ON -DZARNEL_BENCH=OFF
      ;;
    web) emcmake cmake -S . -B build-web -DZARNEL_WEB=ON -DCMAKE_BUILD_TYPE=MinSizeRel ;;
    *)
      echo "configure: no build '$1'" >&2
      return 2
      ;;
  esac >/dev/null
}

# The files git tracks that are there in the work tree, NUL-separated, for
# tar -T: what goes into a source package, and nothing untracked or ignored.
tracked_files() {
  git ls-files -z --cached | while IFS= read -r -d '' f; do
    [[ -e "$f" || -L "$f" ]] && printf '%s\0' "$f"
  done
}
