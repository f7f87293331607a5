#!/usr/bin/env bash
# Builds every fuzz target with clang and libFuzzer and runs each for SECONDS (default 60).
# Seeds come from the tests; what the fuzzer finds is copied to fuzz/crashes/TARGET/, which
# ctest replays from then on. Usage: fuzz/run.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_EACH=${1:-60}
shift || true
BUILD_DIR=${FUZZ_BUILD_DIR:-build-fuzz}
JOBS=${JOBS:-$(nproc)}
# A single allocation larger than a reader's whole load budget (kMaxLoadBytes of a fuzz build, in
# qel/imageio/detail/Limits.h) is a finding, not a silent 2 GB that fits the RSS limit.
MALLOC_LIMIT_MB=${MALLOC_LIMIT_MB:-96}

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DVANTORA_SANITIZE=ON -DVANTORA_FUZZ=ON -DVANTORA_TESTS=ON -DVANTORA_BENCH=OFF
# Keep going past a target that does not build: the others still run, and the script fails at
# the end.
status=0
cmake --build "$BUILD_DIR" -j "$JOBS" --target fuzz_all fuzz_seed_makers -- -k 0 || {
    echo "warning: some fuzz targets or seed makers did not build" >&2
    status=1
}

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$BUILD_DIR" -L fuzz-seeds --output-on-failure || status=1

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for exe in "$BUILD_DIR"/fuzz/fuzz_*; do
        if [ -x "$exe" ]; then
            targets+=("$(basename "$exe" | sed 's/^fuzz_//')")
        fi
    done
fi

for name in "${targets[@]}"; do
    case "$name" in all | replay) continue ;; esac
    exe="$BUILD_DIR/fuzz/fuzz_$name"
    if [ ! -x "$exe" ]; then
        echo "== $name: not built" >&2
        status=1
        continue
    fi
    work="$BUILD_DIR/fuzz/work/$name"
    artifacts="$BUILD_DIR/fuzz/artifacts/$name"
    seeds="$BUILD_DIR/fuzz/corpus/$name"
    mkdir -p "$work" "$artifacts" "$seeds"
    echo "== $name: ${SECONDS_EACH}s"
    # New inputs go to the work folder; the seeds stay as the tests wrote them.
    if ! "$exe" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 \
        -malloc_limit_mb="$MALLOC_LIMIT_MB" -print_final_stats=1 -artifact_prefix="$artifacts/" \
        "$work" "$seeds"; then
        status=1
    fi
    # Keep every finding for the replay; named by content, without libFuzzer's prefixes.
    for found in "$artifacts"/*; do
        [ -f "$found" ] || continue
        kind=$(basename "$found" | sed 's/-.*//')
        mkdir -p "fuzz/crashes/$name"
        cp "$found" "fuzz/crashes/$name/$(sha1sum "$found" | cut -c1-16).$kind"
        rm "$found"
        status=1
    done
done
[ $status -eq 0 ] && echo "no findings" || echo "see above; findings are kept in fuzz/crashes/"
exit $status
