#!/usr/bin/env bash
# Installs what is missing, builds Rallyline and starts the tray app: `rallyline`, or with
# --demo the demo build `rallyline-demo` (simulated matches, no network needed). Other
# arguments go to the program (--print, --watch, --bar, --toggle...). Without a display the
# program says so and follows the matches in the terminal.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh app

build=${RALLYLINE_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRALLYLINE_BUILD_TESTS=OFF >/dev/null
cmake --build "$build"
program=rallyline
if [ "${1:-}" = --demo ]; then
    program=rallyline-demo
    shift
fi
exec "$build/src/$program" "$@"
