#!/bin/sh
# Runs the command on a private X server with a true-colour screen. Without xvfb-run the run is
# skipped (exit 77), unless the install script ran, which installs it.
if ! command -v xvfb-run >/dev/null 2>&1; then
    if [ -n "${VANTORA_DEPS_INSTALLED:-}" ]; then
        echo "xvfb-run is missing although the install script ran" >&2
        exit 1
    fi
    echo "xvfb-run is missing: install the xvfb and xauth packages (scripts/install-deps.sh)"
    exit 77
fi
# What the X client libraries do inside themselves is not ours to report.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}suppressions=$(dirname "$0")/asan-xcb.supp"
export ASAN_OPTIONS
exec xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" "$@"
