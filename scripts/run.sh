#!/usr/bin/env bash
# Installs what is missing, builds Vantora and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTORA_TESTS=OFF
cmake --build "$BUILD_DIR" -j "$(nproc)"

if [ -x "$BUILD_DIR/app/vantora" ]; then
    exec "$BUILD_DIR/app/vantora" "$@"
fi
echo "Built the engine libraries in $BUILD_DIR. The editor window is not written yet, so there is"
echo "no program to start; 'bash scripts/test.sh' runs what exists."
