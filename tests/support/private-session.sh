#!/usr/bin/env bash
# Runs a command inside a private D-Bus session, with HOME and the XDG directories in a temporary
# folder, so that the user's session, keyring and settings are never touched.
#   --keyring  the session has an unlocked gnome-keyring Secret Service
#   (default)  the session has no services at all: tests bring their own (a fake notification
#              server) or check what happens without them
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export HOME=$tmp XDG_DATA_HOME=$tmp/data XDG_CONFIG_HOME=$tmp/config XDG_CACHE_HOME=$tmp/cache
export XDG_RUNTIME_DIR=$tmp/run
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset DBUS_SESSION_BUS_ADDRESS

if [ "${1:-}" = --keyring ]; then
    shift
    exec dbus-run-session -- bash -c '
        printf pw | gnome-keyring-daemon --unlock --components=secrets >/dev/null
        exec "$@"' keyring "$@"
fi
exec dbus-run-session --config-file="$here/dbus-session-bare.conf" -- "$@"
