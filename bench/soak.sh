#!/usr/bin/env bash
# The demo tray app over a long run, on a private X server and session bus: a stand-in panel
# reads the item after every change, the popover opens and closes every 10 s, the settings
# window every minute (through the item's menu, closed as a window manager would), and the
# notification server is killed and started again every 5 minutes. Every minute the app's
# resident memory, open file descriptors, threads and CPU ticks are sampled. At the end: the
# table, memory growth per hour after the first 5 minutes (least squares), the descriptors'
# first/last/max, the CPU share and every line the app printed on standard error.
#   bench/soak.sh BUILD_DIR [MINUTES]      (default 60; the logs stay in a folder under /tmp)
set -euo pipefail
# The source tree is where this script lies (through any symlink), wherever BUILD_DIR is.
here=$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")
source=$(cd "$here/.." && pwd)
build=$(cd "${1:?usage: $0 BUILD_DIR [MINUTES]}" && pwd)
minutes=${2:-60}
logs=$(mktemp -d /tmp/rallyline-soak.XXXXXX)
exec "$source/tests/support/x-session.sh" bash -s "$build" "$minutes" "$logs" <<'INNER'
set -euo pipefail
build=$1 minutes=$2 logs=$3
app=$build/src/rallyline-demo
helper=$build/bench/rallyline-bench-soak
ticks=$(getconf CLK_TCK)
now() { date +%s.%N; }

"$build/bench/rallyline-bench-tray" panel $((minutes * 60 + 600)) >"$logs/panel.log" 2>&1 &
panel=$!
sleep 0.5
notifications=
startNotifications() {
    "$helper" notifications >>"$logs/notifications.log" 2>&1 &
    notifications=$!
}
startNotifications
sleep 0.5

"$app" >"$logs/app.stdout" 2>"$logs/app.stderr" &
pid=$!
cleanup() {
    kill "$pid" "$notifications" "$panel" 2>/dev/null || true
    wait 2>/dev/null || true
}
trap cleanup EXIT
sleep 3 # start-up is not what a soak measures

sample() { # minute: RSS and anonymous memory (kB), descriptors, threads, CPU ticks
    printf '%s %s %s %s %s %s\n' "$1" \
        "$(awk '/^VmRSS/ {print $2}' /proc/$pid/status)" \
        "$(awk '/^RssAnon/ {print $2}' /proc/$pid/status)" \
        "$(ls /proc/$pid/fd | wc -l)" \
        "$(awk '/^Threads/ {print $2}' /proc/$pid/status)" \
        "$(awk '{print $14 + $15}' /proc/$pid/stat)" >>"$logs/samples"
    # What the descriptors and the memory are, first and last, to tell a leak's kind.
    local when=last
    [ "$1" = 0 ] && when=first
    ls -l /proc/$pid/fd | awk 'NR > 1 {print $NF}' | sed 's/[0-9]\+/N/g' | sort | uniq -c >"$logs/fds-$when"
    cat /proc/$pid/smaps_rollup >"$logs/memory-$when"
}
toggle() { "$app" --toggle >>"$logs/toggle.log" 2>&1 || echo "toggle failed" >>"$logs/failures"; }
# The item's menu entry "Settings…" (id 2), as a panel sends a click on it.
openSettings() {
    dbus-send --session --type=method_call --dest=local.rallyline.RallylineDemo /MenuBar \
        com.canonical.dbusmenu.Event int32:2 string:clicked variant:int32:0 uint32:0 ||
        echo "settings: menu click failed" >>"$logs/failures"
}
closeSettings() {
    local window
    window=$(xdotool search --onlyvisible --name '^Rallyline Settings$' 2>/dev/null | head -n1 || true)
    if [ -z "$window" ]; then
        echo "settings: no window shown" >>"$logs/failures"
        return
    fi
    "$helper" close "$window" || echo "settings: close failed" >>"$logs/failures"
    sleep 1
    xwininfo -id "$window" 2>/dev/null | grep -q IsViewable &&
        echo "settings: still shown after close" >>"$logs/failures"
    return 0
}

start=$(now)
popovers=0 settings=0 restarts=0
for ((tick = 0; tick < minutes * 6; ++tick)); do
    kill -0 "$pid" 2>/dev/null || {
        echo "the app exited at tick $tick" >>"$logs/failures"
        break
    }
    sleep "$(awk -v s="$start" -v t=$tick -v n="$(now)" 'BEGIN { d = s + 10 * t - n; print (d > 0 ? d : 0) }')"
    if ((tick % 6 == 0)); then
        sample $((tick / 6))
    fi
    if ((tick > 0 && tick % 30 == 0)); then
        kill "$notifications" 2>/dev/null || true
        wait "$notifications" 2>/dev/null || true
        sleep 0.5
        startNotifications
        restarts=$((restarts + 1))
    fi
    toggle
    sleep 1.5
    toggle
    popovers=$((popovers + 1))
    if ((tick % 6 == 3)); then
        openSettings
        sleep 2
        closeSettings
        settings=$((settings + 1))
    fi
done
if kill -0 "$pid" 2>/dev/null; then
    sleep "$(awk -v s="$start" -v t=$((minutes * 6)) -v n="$(now)" 'BEGIN { d = s + 10 * t - n; print (d > 0 ? d : 0) }')"
    sample "$minutes"
fi
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true

echo "Soak of $app: $minutes min, popover opened $popovers times, settings $settings times," \
    "notification server restarted $restarts times; logs in $logs"
echo
awk -v hz="$ticks" '
    BEGIN { printf "%6s %9s %9s %5s %7s %9s\n", "minute", "RSS MB", "anon MB", "fds", "threads", "CPU s" }
    { printf "%6d %9.1f %9.1f %5d %7d %9.2f\n", $1, $2 / 1024, $3 / 1024, $4, $5, $6 / hz }
' "$logs/samples"
echo
awk -v hz="$ticks" '
    NR == 1 { firstFds = $4; firstTicks = $6; maxFds = $4 }
    { lastFds = $4; lastTicks = $6; if ($4 > maxFds) maxFds = $4; lastMinute = $1 }
    $1 >= 5 { n++; x = $1 / 60; y = $2 / 1024; sx += x; sy += y; sxx += x * x; sxy += x * y }
    END {
        if (n >= 2 && n * sxx - sx * sx > 0)
            printf "RSS growth after minute 5: %+.2f MB/h (least squares over %d samples; goal <= 1 MB/h)\n",
                (n * sxy - sx * sy) / (n * sxx - sx * sx), n
        else
            print "RSS growth after minute 5: too few samples"
        printf "file descriptors: first %d, last %d, max %d (goal: flat)\n", firstFds, lastFds, maxFds
        printf "CPU: %.2f%% of one core over %d minutes of samples\n",
            100 * (lastTicks - firstTicks) / hz / (lastMinute * 60), lastMinute
    }
' "$logs/samples"
if ! cmp -s "$logs/fds-first" "$logs/fds-last"; then
    echo "descriptors by kind, first (<) and last (>):"
    diff "$logs/fds-first" "$logs/fds-last" | grep '^[<>]' || true
fi
echo "notifications received: $(grep -c '^notify' "$logs/notifications.log" || true)"
warnings=$(wc -l <"$logs/app.stderr")
echo "lines on the app's stderr: $warnings (goal: none)"
if ((warnings > 0)); then
    sort "$logs/app.stderr" | uniq -c | sort -rn | head -n 40
fi
if [ -s "$logs/failures" ]; then
    echo "driver failures:"
    sort "$logs/failures" | uniq -c
fi
INNER
