#!/usr/bin/env bash
# Installs what is missing, builds Rallyline and starts it.
# Until the tray app exists this runs the demo build's watcher: simulated matches playing in the
# terminal, no network needed. Arguments go to the program (try --print or --json); the live
# build is build/src/rallyline.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

build=${RALLYLINE_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRALLYLINE_BUILD_TESTS=OFF >/dev/null
cmake --build "$build"
[ $# -gt 0 ] || set -- --watch
exec "$build/src/rallyline-demo" "$@"
