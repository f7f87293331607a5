#!/usr/bin/env bash
# The animated-GIF export of long banners (bench_gif_scale: 728 x 90, three shapes a frame):
#   memory  the peak extra memory of a 10,000-frame export over that of a 1,000-frame one, each
#           in a fresh process (the median of ROUNDS); target at most 1.2 (flat in the frames);
#   time    with a baseline build (e.g. a release build of an older checkout with this program
#           copied into its bench/), the export time over the baseline's at 1,000 and 10,000
#           frames, the two run turn about, the median of the rounds' ratios; target at most 1.3.
# The files written by both builds are compared byte for byte as they go.
#
# Usage: bench/gif_scale.sh [BUILD_DIR [BASELINE_BUILD_DIR]]   (release builds with
# -DVANTORA_BENCH=ON). ROUNDS (3 unless set) rounds of each.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$ROOT/build}
BASE=${2:-}
ROUNDS=${ROUNDS:-3}
cmake --build "$BUILD" --target bench_gif_scale >/dev/null
BIN=$BUILD/bench/bench_gif_scale
[ -n "$BASE" ] && cmake --build "$BASE" --target bench_gif_scale >/dev/null
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

field() { sed -n "s/.* $1 \([0-9.]*\).*/\1/p"; }
median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

declare -A mem time_ratio
for frames in 1000 10000; do
  : >"$WORK/mem" && : >"$WORK/ratio"
  for _ in $(seq "$ROUNDS"); do
    line=$("$BIN" "$frames" 1 "$WORK/ours.gif")
    echo "ours     $line"
    echo "$line" | field extra_mb >>"$WORK/mem"
    if [ -n "$BASE" ]; then
      base=$("$BASE/bench/bench_gif_scale" "$frames" 1 "$WORK/base.gif")
      echo "baseline $base"
      cmp -s "$WORK/ours.gif" "$WORK/base.gif" || { echo "the files differ at $frames frames"; exit 1; }
      awk -v a="$(echo "$line" | field ms)" -v b="$(echo "$base" | field ms)" \
        'BEGIN {print a / b}' >>"$WORK/ratio"
    fi
  done
  mem[$frames]=$(median <"$WORK/mem")
  [ -n "$BASE" ] && time_ratio[$frames]=$(median <"$WORK/ratio")
done

echo
awk -v a="${mem[10000]}" -v b="${mem[1000]}" \
  'BEGIN {printf "peak extra memory: %.1f MB at 10,000 frames, %.1f MB at 1,000: ratio %.2f (at most 1.2)\n", a, b, a / b}'
if [ -n "$BASE" ]; then
  for frames in 1000 10000; do
    printf "time over the baseline at %s frames: %.2f (at most 1.3)\n" "$frames" "${time_ratio[$frames]}"
  done
fi
