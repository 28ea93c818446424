#!/usr/bin/env bash
# Installs the Debian packages Rallyline needs, on Debian 12 or 13. Idempotent: refreshes the
# package lists once, then installs only what is missing.
#
#   install-deps.sh app      what building and running the programs needs
#   install-deps.sh suite    that, and what the C++ test suite needs (tests, benchmarks, X, D-Bus)
#   install-deps.sh package  app, and what building and checking the Debian package needs
#   install-deps.sh test     everything the test command runs: the suite, the package check,
#                            the fuzzers (clang), debootstrap for the Debian 13 run and the
#                            relay Worker's tests (Node.js 20 or later)
set -euo pipefail

mode=${1:-test}
case $mode in app | suite | package | test) ;; *)
    echo "usage: $0 [app|suite|package|test]" >&2
    exit 2
    ;;
esac

app=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-tools-dev qt6-l10n-tools libqt6svg6
    qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtqml-workerscript
    qml6-module-qtquick qml6-module-qtquick-templates qml6-module-qtquick-controls
    qml6-module-qtquick-layouts qml6-module-qtquick-window
    qcoro-qt6-dev qtkeychain-qt6-dev libsimdjson-dev libxcb1-dev libx11-dev libgl-dev
    dbus libsecret-1-0 fonts-dejavu-core fonts-noto-color-emoji tzdata
)
suite=(
    qml6-module-qttest libcpp-httplib-dev libbenchmark-dev
    dbus-bin dbus-daemon gnome-keyring xvfb xauth xdotool trayer python3 libpango1.0-dev
    at-spi2-core python3-pyatspi
)
package=(
    dpkg-dev lintian appstream desktop-file-utils man-db librsvg2-bin python3
)

wanted=("${app[@]}")
case $mode in
suite) wanted+=("${suite[@]}") ;;
package) wanted+=("${package[@]}") ;;
test) wanted+=("${suite[@]}" "${package[@]}" clang clang-format debootstrap) ;;
esac

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
updated=false

install() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if ! $updated; then
        $SUDO apt-get update -qq
        updated=true
    fi
    $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

node_major() {
    node -p 'process.versions.node.split(".")[0]' 2>/dev/null || echo 0
}

# Debian 13 moved Qt's SVG image and icon plugins out of libqt6svg6; the lists are read first.
if ! compgen -G "/var/lib/apt/lists/*_Packages*" >/dev/null; then
    $SUDO apt-get update -qq
    updated=true
fi
[ -n "$(apt-cache policy qt6-svg-plugins 2>/dev/null)" ] && wanted+=(qt6-svg-plugins)
# LayerShellQt for Qt 6 (Debian 13 on) places the popover on wlroots compositors and KWin;
# Debian 12's is for Qt 5.
candidate_major() {
    apt-cache policy "$1" 2>/dev/null | sed -n 's/^ *Candidate: *\([0-9]*\).*/\1/p'
}
[ "$(candidate_major liblayershellqtinterface-dev)" -ge 6 ] 2>/dev/null &&
    wanted+=(liblayershellqtinterface-dev libwayland-dev)

install "${wanted[@]}"
[ "$mode" = test ] || exit 0

# The fuzzers' and sanitizers' runtime belongs to the clang that was installed (14 on
# Debian 12, 19 on Debian 13).
clang_major=$(clang -dumpversion | cut -d. -f1)
install "libclang-rt-$clang_major-dev"

# The relay Worker's tools, pinned by relay-worker/package-lock.json, need Node.js 20 or later.
# The system's own nodejs is taken where it is new enough (Debian 13); Debian 12's is 18.
if [ "$(node_major)" -lt 20 ] || ! command -v npm >/dev/null; then
    $updated || { $SUDO apt-get update -qq && updated=true; }
    if [ "$(candidate_major nodejs)" -ge 20 ] 2>/dev/null; then
        install nodejs npm
    fi
fi
if [ "$(node_major)" -lt 20 ] || ! command -v npm >/dev/null; then
    echo "The relay Worker's tests need Node.js 20 or later with npm, which this system's" \
        "packages do not have: install them (nodejs from NodeSource, or Debian 13's nodejs and npm)." >&2
    exit 1
fi
relay=$(cd "$(dirname "$0")/../relay-worker" && pwd)
if [ ! "$relay/node_modules/.package-lock.json" -nt "$relay/package-lock.json" ]; then
    (cd "$relay" && WRANGLER_SEND_METRICS=false CLOUDFLARE_CF_FETCH_ENABLED=false \
        npm ci --no-audit --no-fund --loglevel=error)
fi
