#!/usr/bin/env bash
# Runs a command inside a Debian 13 system made with debootstrap from Debian's archive, with
# this source tree at /src (read-only) and a build tree at /build that both persist between
# runs. Needs root (debootstrap, mount, chroot).
#   scripts/debian13.sh            builds with warnings as errors (GCC 14, Qt 6.8) and runs the
#                                  C++ test suite
#   scripts/debian13.sh package    builds the Debian package there and checks it
#   scripts/debian13.sh -- CMD...  runs CMD in /src
# RALLYLINE_DEBIAN13_DIR picks where the system is kept (default build-debian13).
set -euo pipefail
cd "$(dirname "$0")/.."
source=$(pwd)
dir=${RALLYLINE_DEBIAN13_DIR:-$source/build-debian13}
root=$dir/root
mirror=${RALLYLINE_DEBIAN_MIRROR:-http://deb.debian.org/debian}

if [ "$(id -u)" -ne 0 ]; then
    echo "$0 needs root (debootstrap, mount, chroot)" >&2
    exit 1
fi
if ! command -v debootstrap >/dev/null; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap \
        >/dev/null
fi

# A system whose debootstrap did not finish is made anew.
if [ ! -f "$dir/ready" ]; then
    rm -rf "$root"
    mkdir -p "$dir"
    echo "making a Debian 13 system in $root"
    debootstrap --variant=minbase trixie "$root" "$mirror" >"$dir/debootstrap.log" 2>&1 ||
        { tail -n 30 "$dir/debootstrap.log" >&2; exit 1; }
    touch "$dir/ready"
fi

mounts=()
cleanup() {
    local i
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}"
    done
}
trap cleanup EXIT
bind() { # bind SOURCE TARGET [ro]
    mkdir -p "$2"
    mount --bind "$1" "$2"
    mounts+=("$2")
    [ "${3:-}" = ro ] && mount -o remount,bind,ro "$2"
    return 0
}
mkdir -p "$root/proc" "$root/src" "$root/build"
mount -t proc proc "$root/proc"
mounts+=("$root/proc")
bind /sys "$root/sys" ro
bind /dev "$root/dev"
bind /dev/pts "$root/dev/pts"
[ -d /dev/shm ] && bind /dev/shm "$root/dev/shm"
bind "$source" "$root/src" ro
cp -L /etc/resolv.conf "$root/etc/resolv.conf"

in_system() {
    chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin \
        LANG=C.UTF-8 TERM=dumb CI="${CI:-}" bash -c 'cd /src && "$@"' bash "$@"
}

case ${1:-suite} in
suite)
    in_system bash scripts/install-deps.sh suite
    in_system cmake -S /src -B /build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DRALLYLINE_WERROR=ON -DRALLYLINE_BUILD_BENCH=ON \
        >/dev/null
    in_system cmake --build /build/test
    # The relay Worker's tests run on the host, where Node.js is.
    in_system bash -c 'cd /build/test && ctest --output-on-failure --timeout 600 -j "$(nproc)" \
        -E "^tst_relayworker$"'
    ;;
package)
    in_system bash scripts/install-deps.sh package
    # Not from /src: Perl's getcwd (lintian's File::Find) cannot name a bind mount's root.
    in_system bash -c 'cd /build && RALLYLINE_PACKAGE_BUILD_DIR=/build/package \
        bash /src/tests/packaging/check.sh'
    ;;
--)
    shift
    in_system "$@"
    ;;
*)
    echo "usage: $0 [suite|package|-- COMMAND...]" >&2
    exit 2
    ;;
esac
