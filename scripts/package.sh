#!/usr/bin/env bash
# Builds Release and writes the Debian package, rallyline_<version>_<arch>.deb, to OUT_DIR
# (default: the build directory's "packages" folder); prints its path.
#   scripts/package.sh [OUT_DIR]
# RALLYLINE_PACKAGE_BUILD_DIR picks the build directory (default build-package).
set -euo pipefail
cd "$(dirname "$0")/.."
source=$(pwd)
build=${RALLYLINE_PACKAGE_BUILD_DIR:-build-package}
out=${1:-$build/packages}

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Debian's hardening: fortified libc calls, a stack protector, relocations read-only at start.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DRALLYLINE_PACKAGE=ON -DRALLYLINE_BUILD_TESTS=OFF -DRALLYLINE_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="-D_FORTIFY_SOURCE=2 -fstack-protector-strong -fstack-clash-protection" \
    -DCMAKE_EXE_LINKER_FLAGS="-Wl,-z,relro,-z,now" "${launcher[@]}" >/dev/null
cmake --build "$build"
mkdir -p "$out"
out=$(cd "$out" && pwd)
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
rm -rf "$out/_CPack_Packages"
version=$(sed -n 's/^project(Rallyline VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
deb="$out/rallyline_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { echo "no package at $deb" >&2; exit 1; }
echo "$deb"
