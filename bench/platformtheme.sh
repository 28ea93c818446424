#!/usr/bin/env bash
# What a desktop's Qt platform theme costs the tray app at rest: the demo build under Xvfb in a
# private D-Bus session, once per desktop name, with its resident memory 8 s after start and
# the KDE Frameworks libraries the theme brought in. For the KDE row, KDE's theme plugin
# (Debian's plasma-integration) must be installed, as it is on every Plasma desktop.
#   bench/platformtheme.sh PATH/TO/rallyline-demo
set -euo pipefail
program=$(realpath "${1:?usage: $0 PATH/TO/rallyline-demo}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/home/.config
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORMTHEME QT_QPA_PLATFORM WAYLAND_DISPLAY

printf '%-8s %-12s %-14s %-8s %s\n' desktop resident 'KF6 libraries' 'GL stack' 'platform theme'
# The last row is the baseline: KDE with the GL integration a user may choose, which the app
# otherwise turns off.
for run in none GNOME KDE KDE+GL; do
    desktop=${run%+GL}
    [ "$desktop" = none ] && desktop_value= || desktop_value=$desktop
    gl=
    [ "$run" = KDE+GL ] && gl=xcb_glx
    XDG_CURRENT_DESKTOP=$desktop_value QT_XCB_GL_INTEGRATION=$gl dbus-run-session -- \
        xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
        [ -n "$QT_XCB_GL_INTEGRATION" ] || unset QT_XCB_GL_INTEGRATION
        "$0" >/dev/null 2>&1 &
        app=$!
        sleep 8
        rss=$(ps -o rss= -p "$app")
        kf=$(grep -o "libKF6[A-Za-z]*" "/proc/$app/maps" | sort -u | wc -l)
        theme=$(grep -o "platformthemes/[A-Za-z0-9]*" "/proc/$app/maps" | sort -u | cut -d/ -f2)
        grep -q "libLLVM" "/proc/$app/maps" && llvm=mapped || llvm=-
        kill "$app"
        printf "%-8s %-12s %-14s %-8s %s\n" "$1" "$((rss / 1024)) MB" "$kf" "$llvm" "${theme:--}"
        ' "$program" "$run" 2>/dev/null
done
