#!/usr/bin/env bash
# Installs what is missing, builds Rallyline and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

build=${RALLYLINE_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRALLYLINE_BUILD_TESTS=OFF >/dev/null
cmake --build "$build"
exec "$build/src/rallyline" "$@"
