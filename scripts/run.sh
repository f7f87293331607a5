#!/usr/bin/env bash
# Installs what is missing, builds Vantora and starts it. Arguments go to the program (a project
# file to open).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTORA_TESTS=OFF
# Everything, not only the program: the install takes the glyph-lookup library from here too.
cmake --build "$BUILD_DIR" -j "$(nproc)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    cat >&2 <<MSG
Built $BUILD_DIR/app/vantora, but there is no display to show its window on.
On a machine without one, start it on a virtual X server:
    xvfb-run -a -s "-screen 0 1280x900x24" $BUILD_DIR/app/vantora
(xvfb-run comes with the xvfb package, which scripts/install-deps.sh installs.)
MSG
    exit 1
fi
exec "$BUILD_DIR/app/vantora" "$@"
