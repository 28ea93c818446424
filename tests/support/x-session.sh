#!/usr/bin/env bash
# Runs a command on a private X server (Xvfb, on a display number nobody else uses) inside a
# private D-Bus session, with HOME and the XDG directories in a temporary folder: the user's
# desktop, session bus, settings and keyring are never touched. Qt programs use the xcb platform.
#   --system-bus  a second private dbus-daemon stands in for the system bus
#                 (DBUS_SYSTEM_BUS_ADDRESS), where a test can own org.freedesktop.login1
# The session bus starts no services on demand: tests bring their own.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
config=$here/dbus-session-bare.conf

systemBus=false
if [ "${1:-}" = --system-bus ]; then
    systemBus=true
    shift
fi

tmp=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$tmp"
}
trap cleanup EXIT

export HOME=$tmp XDG_DATA_HOME=$tmp/data XDG_CONFIG_HOME=$tmp/config XDG_CACHE_HOME=$tmp/cache
export XDG_RUNTIME_DIR=$tmp/run
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset DBUS_SESSION_BUS_ADDRESS DBUS_SYSTEM_BUS_ADDRESS WAYLAND_DISPLAY XDG_SESSION_TYPE
export QT_QPA_PLATFORM=xcb

# Waits until a background process has written a line to `file`; fails if it died first.
awaitLine() {
    local pid=$1 file=$2 what=$3 log=${4:-}
    for _ in $(seq 200); do
        if [ -s "$file" ] && [ "$(tail -c1 "$file" | od -An -c | tr -d ' ')" = '\n' ]; then
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    echo "x-session.sh: $what did not start" >&2
    [ -n "$log" ] && cat "$log" >&2
    exit 1
}

# -displayfd: the server picks a free display and writes its number once it accepts clients.
# -noreset: by default the server starts over when its last client leaves, and refuses
# connections meanwhile; a helper that connects and leaves first (the accessibility bus
# launcher) would make the program started next fail to connect.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$tmp/display" 2>"$tmp/xvfb.log" &
pids+=($!)
awaitLine "${pids[-1]}" "$tmp/display" Xvfb "$tmp/xvfb.log"
export DISPLAY=:$(head -n1 "$tmp/display")

if $systemBus; then
    dbus-daemon --config-file="$config" --nofork --print-address=3 3>"$tmp/system-bus" &
    pids+=($!)
    awaitLine "${pids[-1]}" "$tmp/system-bus" dbus-daemon
    export DBUS_SYSTEM_BUS_ADDRESS=$(head -n1 "$tmp/system-bus")
fi

# Not exec: the servers are stopped once the command is done.
status=0
dbus-run-session --config-file="$config" -- "$@" || status=$?
exit $status
