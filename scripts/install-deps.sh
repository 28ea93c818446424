#!/usr/bin/env bash
# Installs every Debian 12 package Rallyline needs to build, run and test.
# Idempotent: refreshes the package lists once, then installs only what is missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config clang libclang-rt-14-dev clang-format
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-tools-dev
  libqt6svg6
  qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtqml-workerscript
  qml6-module-qtquick qml6-module-qtquick-templates qml6-module-qtquick-controls
  qml6-module-qtquick-layouts qml6-module-qtquick-window qml6-module-qttest
  qcoro-qt6-dev qtkeychain-qt6-dev
  libxcb1-dev libx11-dev
  libcpp-httplib-dev libbenchmark-dev libsimdjson-dev
  dbus dbus-bin dbus-daemon gnome-keyring libsecret-1-0 xvfb xauth xdotool trayer
  libgl-dev fonts-dejavu-core fonts-noto-color-emoji tzdata
  dpkg-dev lintian appstream desktop-file-utils man-db librsvg2-bin python3
)

# The relay Worker's tools, pinned by relay-worker/package-lock.json, run on the machine's
# Node.js; they need 20 or later (Debian 12's own nodejs is older).
if ! node -e 'process.exit(+process.versions.node.split(".")[0] >= 20 ? 0 : 1)' 2>/dev/null; then
  echo "relay-worker needs Node.js 20 or later with npm" >&2
  exit 1
fi
relay=$(cd "$(dirname "$0")/../relay-worker" && pwd)
if [ ! "$relay/node_modules/.package-lock.json" -nt "$relay/package-lock.json" ]; then
  (cd "$relay" && WRANGLER_SEND_METRICS=false CLOUDFLARE_CF_FETCH_ENABLED=false \
    npm ci --no-audit --no-fund --loglevel=error)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
