#!/usr/bin/env bash
# The window while a large project opens. Makes a 728 x 90 project of FRAMES frames (two shapes
# and a text each) through the model's own API, then starts the program on a private X server
# (xvfb-run) with the project on its command line, as bench/bench_responsiveness.cpp describes,
# and prints
#   whether the main window was shown before the open began;
#   when it showed, when it was on screen and when the open was done;
#   the longest gap between event passes while the window shows (target: at most 0.25 s), and
#   the longest from the start.
# With a baseline revision (e.g. main) the same runs first on a Release build of that revision
# (its source taken with `git archive`, this bench program added), so that both figures come
# from one run on one machine.
#
# Usage: bench/responsiveness.sh [BUILD_DIR] [FRAMES] [BASELINE_REV]
#   BUILD_DIR     a build configured with -DVANTORA_BENCH=ON; a Release build gives the
#                 meaningful times (build-rel unless given)
#   FRAMES        10000 unless given
#   BASELINE_REV  built in BUILD_DIR/baseline when given
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$ROOT/build-rel}
FRAMES=${2:-10000}
BASELINE=${3:-}

cmake --build "$BUILD" --target bench_responsiveness >/dev/null
BIN=$BUILD/bench/bench_responsiveness

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
# The program's settings go to a folder of this run's own.
export XDG_CONFIG_HOME=$WORK/config
"$BIN" make "$WORK/large.vtb" "$FRAMES"

run() {
  xvfb-run -a -s "-screen 0 1280x900x24" "$1" open "$WORK/large.vtb"
}

if [ -n "$BASELINE" ]; then
  SRC=$BUILD/baseline/src
  rm -rf "$SRC"
  mkdir -p "$SRC"
  git -C "$ROOT" archive "$BASELINE" | tar -x -C "$SRC"
  cp "$ROOT/bench/bench_responsiveness.cpp" "$ROOT/bench/bench_responsiveness.deps" "$SRC/bench/"
  launchers=()
  if command -v ccache >/dev/null; then
    launchers=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S "$SRC" -B "$BUILD/baseline/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DVANTORA_BENCH=ON "${launchers[@]}" >/dev/null
  cmake --build "$BUILD/baseline/build" --target bench_responsiveness >/dev/null
  echo "== $BASELINE"
  run "$BUILD/baseline/build/bench/bench_responsiveness"
  echo
fi
echo "== this tree"
run "$BIN"
