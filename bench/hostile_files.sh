#!/usr/bin/env bash
# Time and peak resident size of loading each of bench_hostile_files' cases in a process of its
# own, against the valid PNG's: the small hostile files must be refused in under 10 ms and under
# 16 MiB peak. Each case runs ROUNDS times (5 unless set); the figures are the median time and
# the largest peak. Peak sizes come from /usr/bin/time.
# Usage: bench/hostile_files.sh [BUILD_DIR]   (a release build configured with -DVANTORA_BENCH=ON)
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$ROOT/build}
cmake --build "$BUILD" --target bench_hostile_files >/dev/null
BIN=$BUILD/bench/bench_hostile_files
ROUNDS=${ROUNDS:-5}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

printf '%-24s %6s %10s %12s %14s\n' file result "ms" "peak MiB" "over valid MiB"
base_kb=
for name in $("$BIN" --list); do
  : >"$WORK/ms"
  : >"$WORK/kb"
  result=
  for ((i = 0; i < ROUNDS; i++)); do
    out=$(/usr/bin/time -f '%M' -o "$WORK/rss" "$BIN" --once "$name")
    read -r ms result <<<"$out"
    echo "$ms" >>"$WORK/ms"
    cat "$WORK/rss" >>"$WORK/kb"
  done
  kb=$(sort -g "$WORK/kb" | tail -n 1)
  base_kb=${base_kb:-$kb}
  printf '%-24s %6s %10.3f %12.1f %14.1f\n' "$name" "$result" "$(median <"$WORK/ms")" \
    "$(awk -v k="$kb" 'BEGIN { print k / 1024 }')" \
    "$(awk -v k="$kb" -v b="$base_kb" 'BEGIN { print (k - b) / 1024 }')"
done
