#!/usr/bin/env bash
# Runs a command with an unlocked gnome-keyring Secret Service on the session bus. Only inside a
# private session (x-session.sh, private-session.sh): the keyring's files go to its HOME.
set -euo pipefail
case "${XDG_DATA_HOME:-}" in
"${TMPDIR:-/tmp}"/*) ;;
*)
    echo "with-keyring.sh: not inside a private session" >&2
    exit 1
    ;;
esac
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || { echo "with-keyring.sh: no session bus" >&2; exit 1; }
printf pw | gnome-keyring-daemon --unlock --components=secrets >/dev/null
exec "$@"
