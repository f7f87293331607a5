#!/usr/bin/env bash
# The open and memory figures of big projects (bench/OpenProjects.h), from release builds:
#
#   bash bench/open_memory.sh BUILD [BASELINE_BUILD] [ROUNDS]
#
# Memory: the resident size after a 10,000-frame document is replaced by a 1,000-frame one, as
# a multiple of a fresh process that opened the 1,000 frames alone (target: at most 1.3).
# Open, with a baseline build (another commit built with its own bench/bench_open, e.g. in a
# second worktree): each build's bench_open in turn, ROUNDS times (3 by default), and the time
# of each open as a multiple of the baseline's in the same round (targets: the 1,000-frame
# banner at most 0.4, the 2000 x 2000 one at most 0.8), then the median of the rounds.
set -euo pipefail

build=${1:?usage: open_memory.sh BUILD [BASELINE_BUILD] [ROUNDS]}
baseline=${2:-}
rounds=${3:-3}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/bench/bench_memory" make "$work"
fresh=$("$build/bench/bench_memory" fresh "$work" | awk '/^resident/ {print $2}')
replaced=$("$build/bench/bench_memory" replace "$work" | awk '/^resident/ {print $2}')
awk -v f="$fresh" -v r="$replaced" 'BEGIN {
    printf "memory: %.0f MB after replacing, %.0f MB fresh: %.2f x (at most 1.3)\n",
           r / 1048576, f / 1048576, r / f }'

[ -n "$baseline" ] || exit 0

# The median real time of each benchmark, in ms, as "name time" lines.
medians() {
    "$1/bench/bench_open" --benchmark_format=csv 2>/dev/null |
        awk -F, '$1 ~ /_median"?$/ { gsub(/"/, "", $1); sub(/\/.*/, "", $1); print $1, $3 }'
}

for ((i = 1; i <= rounds; ++i)); do
    medians "$build" >"$work/new.$i"
    medians "$baseline" >"$work/old.$i"
    join "$work/new.$i" "$work/old.$i" | awk -v i="$i" '{
        printf "round %d: %-14s %8.0f ms / %8.0f ms = %.2f x\n", i, $1, $2, $3, $2 / $3 }'
done | tee "$work/rounds"
for name in BM_OpenTexts BM_OpenLarge; do
    awk -v n="$name" '$3 == n {print $(NF - 1)}' "$work/rounds" | sort -g |
        awk -v n="$name" '{ r[NR] = $1 } END {
            if (NR) printf "open %-14s median %.2f x\n", n, r[int((NR + 1) / 2)] }'
done
