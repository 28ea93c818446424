#!/usr/bin/env bash
# The tray app's cost at rest, against the headless watcher running the same store, in one run:
# CPU time over SECONDS (default 60) and resident memory, on a private X server and session bus
# with a stand-in panel that reads the item after every change; then the popover's memory in the
# running app (first open, 50 open/close cycles) with the software renderer against Qt's GPU
# default, and its open times.
#   bench/tray.sh BUILD_DIR [SECONDS]
set -euo pipefail
# The source tree is where this script lies (through any symlink), wherever BUILD_DIR is.
here=$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")
build=$(cd "${1:?usage: $0 BUILD_DIR [SECONDS]}" && pwd)
seconds=${2:-60}
source=$(cd "$here/.." && pwd)
exec "$source/tests/support/x-session.sh" bash -s "$build" "$seconds" "$source" <<'INNER'
set -euo pipefail
build=$1 seconds=$2 source=$3
ticks=$(getconf CLK_TCK)
# Fake ESPN for the live build: the real documents, whatever the dates asked for.
fixtures=$(mktemp -d)
mkdir -p "$fixtures/atp" "$fixtures/wta"
cp "$source/tests/data/espn/atp-2026-11-10-stockholm.json" "$fixtures/atp/scoreboard"
echo '{"events":[]}' >"$fixtures/wta/scoreboard"
(cd "$fixtures" && exec /usr/bin/python3 -m http.server 0 --bind 127.0.0.1 >"$fixtures/log" 2>&1) &
server=$!
for _ in $(seq 100); do grep -q "port" "$fixtures/log" 2>/dev/null && break; sleep 0.05; done
port=$(grep -o 'port [0-9]*' "$fixtures/log" | head -1 | cut -d' ' -f2)
export RALLYLINE_ESPN_BASE=http://127.0.0.1:$port

measure() { # name, then the command
    local name=$1
    shift
    "$@" >/dev/null 2>&1 &
    local pid=$!
    sleep 3 # start-up is not rest
    local before=$(awk '{print $14 + $15}' /proc/$pid/stat)
    sleep "$seconds"
    local after=$(awk '{print $14 + $15}' /proc/$pid/stat)
    local rss=$(awk '/VmRSS/ {print int($2 / 1024)}' /proc/$pid/status)
    kill $pid
    wait $pid 2>/dev/null || true
    awk -v n="$name" -v t=$((after - before)) -v hz=$ticks -v s=$seconds -v r=$rss \
        'BEGIN { printf "%-38s %6.2f%% of one core  %4d MB\n", n, 100 * t / hz / s, r }'
}

"$build/bench/rallyline-bench-tray" panel $((seconds * 4 + 160)) &
panel=$!
sleep 0.5
measure "demo watcher, headless (baseline)" "$build/src/rallyline-demo" --watch
measure "demo tray app" "$build/src/rallyline-demo"
measure "live watcher, headless (baseline)" "$build/src/rallyline" --watch
measure "live tray app at rest" "$build/src/rallyline"

rss() { awk '/VmRSS/ {print int($2 / 1024)}' /proc/$1/status; }
toggle() { "$build/src/rallyline-demo" --toggle >/dev/null 2>&1; }
popoverMemory() { # name, then the environment
    local name=$1
    shift
    env "$@" "$build/src/rallyline-demo" >/dev/null 2>&1 &
    local pid=$!
    sleep 3
    local before=$(rss $pid)
    toggle
    sleep 1.5
    local first=$(rss $pid)
    toggle
    for _ in $(seq 49); do
        sleep 0.3
        toggle
        sleep 0.3
        toggle
    done
    sleep 1
    local closed=$(rss $pid)
    toggle
    sleep 1.5
    local open=$(rss $pid)
    kill $pid
    wait $pid 2>/dev/null || true
    printf '%-34s before %3d MB  first open %3d MB  after 50 cycles: closed %3d MB, open %3d MB\n' \
        "$name" "$before" "$first" "$closed" "$open"
}
popoverMemory "popover, Qt's GPU default (baseline)" QT_QUICK_BACKEND=rhi
popoverMemory "popover, default (software)" QT_QUICK_BACKEND=

kill $panel 2>/dev/null || true
kill $server
QT_QUICK_BACKEND=software "$build/bench/rallyline-bench-tray" popover
INNER
