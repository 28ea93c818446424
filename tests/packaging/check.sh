#!/usr/bin/env bash
# Builds the Debian package and checks it the way a distribution would: its contents against the
# install rules, Depends from dpkg-shlibdeps, lintian, the AppStream and desktop-entry
# validators, the man pages through man, the completions against --help, and the installed
# program against a fake scoreboard on 127.0.0.1, all under a temporary HOME.
#   tests/packaging/check.sh [DEB]   (without DEB, scripts/package.sh builds one)
set -euo pipefail
source=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
server=
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

if [ $# -gt 0 ]; then
    deb=$1
else
    deb=$(bash "$source/scripts/package.sh" "$work/out" | tail -n 1)
fi
echo "checking $deb"
version=$(sed -n 's/^project(Rallyline VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "rallyline_${version}_${arch}.deb" ] || fail "package named $(basename "$deb")"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version $(dpkg-deb -f "$deb" Version)"

# Everything the install rules promise, and nothing of the relay Worker.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/contents"
expected=(
    /usr/bin/rallyline /usr/bin/rallyline-demo
    /usr/share/applications/local.rallyline.Rallyline.desktop
    /usr/share/applications/local.rallyline.RallylineDemo.desktop
    /usr/share/icons/hicolor/scalable/apps/rallyline.svg
    /usr/share/metainfo/local.rallyline.Rallyline.metainfo.xml
    /usr/share/man/man1/rallyline.1.gz /usr/share/man/man1/rallyline-demo.1.gz
    /usr/share/bash-completion/completions/rallyline
    /usr/share/bash-completion/completions/rallyline-demo
    /usr/share/zsh/vendor-completions/_rallyline
    /usr/share/fish/vendor_completions.d/rallyline.fish
    /usr/share/fish/vendor_completions.d/rallyline-demo.fish
    /usr/share/doc/rallyline/copyright /usr/share/doc/rallyline/changelog.gz
)
for size in 16 22 24 32 48 64 128 256; do
    expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/rallyline.png")
done
for path in "${expected[@]}"; do
    grep -qx "$path" "$work/contents" || fail "package lacks $path"
done
grep -i relay-worker "$work/contents" && fail "package carries the relay Worker"

# Only dpkg-shlibdeps writes versioned library dependencies; the hand-written ones carry none.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# Debian 13 renamed some libraries for 64-bit time (libqt6core6t64).
for library in libc6 libstdc++6 libqt6core6 libqt6quick6 libqt6keychain1 libqcoro6core0; do
    [[ ", $depends" == *", $library (>= "* || ", $depends" == *", ${library}t64 (>= "* ]] ||
        fail "Depends lacks $library from shlibdeps"
done
# The SVG icon engine: libqt6svg6 on Debian 12, qt6-svg-plugins on Debian 13.
svg=$(dpkg-query -S '*/qt6/plugins/iconengines/libqsvgicon.so' | head -n 1 | cut -d: -f1)
for runtime in qml6-module-qtquick-controls qml6-module-qtquick-layouts fonts-noto-color-emoji \
    "$svg"; do
    [[ ", $depends," == *", $runtime,"* ]] || fail "Depends lacks $runtime"
done
grep -q gnome-keyring <<<"$(dpkg-deb -f "$deb" Recommends)" || fail "Recommends lacks a Secret Service"

# Lintian refuses nothing; warnings it still shows have no override.
lintian_options=(--fail-on error,warning --display-info)
[ "$(id -u)" -eq 0 ] && lintian_options+=(--allow-root)
lintian "${lintian_options[@]}" "$deb" || fail "lintian"

root=$work/root
dpkg-deb -x "$deb" "$root"
appstreamcli validate --no-net --explain \
    "$root/usr/share/metainfo/local.rallyline.Rallyline.metainfo.xml" >"$work/appstream" 2>&1 ||
    { cat "$work/appstream"; fail "appstreamcli validate"; }
grep -E '^[EW]:' "$work/appstream" && fail "appstreamcli warns"
grep -q "version=\"$version\"" "$root/usr/share/metainfo/local.rallyline.Rallyline.metainfo.xml" ||
    fail "metainfo release is not $version"
desktop-file-validate "$root"/usr/share/applications/*.desktop || fail "desktop-file-validate"
# Desktops take the file's name for the app id, and GNOME turns down (shortcut portal) any id
# that is not reverse-DNS.
for entry in "$root"/usr/share/applications/*.desktop; do
    basename "$entry" .desktop | grep -qE '^[A-Za-z_][A-Za-z0-9_-]*(\.[A-Za-z_][A-Za-z0-9_-]*)+$' ||
        fail "$(basename "$entry") is not named by a reverse-DNS app id"
done
# The shipped languages carry the launchers' and the software centres' texts too.
for language in de fr es it; do
    for entry in "$root"/usr/share/applications/*.desktop; do
        grep -q "^Comment\[$language\]=" "$entry" || fail "$(basename "$entry") has no Comment[$language]"
    done
    grep -q "<summary xml:lang=\"$language\">" \
        "$root/usr/share/metainfo/local.rallyline.Rallyline.metainfo.xml" ||
        fail "metainfo has no $language summary"
    # The compiled translations are inside the program: its own help in that language.
    LANGUAGE=$language "$root/usr/bin/rallyline" --help | grep -q '^Follows ATP and WTA matches' &&
        fail "rallyline --help is English with LANGUAGE=$language"
done
python3 - "$root"/usr/share/icons/hicolor/*x*/apps/rallyline.png <<'PY' || fail "icon sizes"
import struct, sys
for path in sys.argv[1:]:
    folder = path.split("/")[-3]
    width, height = struct.unpack(">II", open(path, "rb").read(24)[16:24])
    assert folder == f"{width}x{height}", f"{path} is {width}x{height}"
PY

# Nothing the installed program does may reach the user's own settings or keychain.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_CACHE_HOME=$work/home/.cache XDG_STATE_HOME=$work/home/.local/state
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset DBUS_SESSION_BUS_ADDRESS DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
program=$root/usr/bin/rallyline

[ "$("$program" --version)" = "Rallyline $version" ] || fail "--version says $("$program" --version)"
[ "$("$root/usr/bin/rallyline-demo" --version)" = "Rallyline $version" ] || fail "demo --version"

# Each page renders without a complaint from groff.
for page in "$root"/usr/share/man/man1/*.1.gz; do
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" >"$work/page" 2>"$work/page.err" ||
        fail "man -l $page"
    [ -s "$work/page.err" ] && { cat "$work/page.err"; fail "man warns on $page"; }
    grep -q -- '--snapshot' "$work/page" || fail "$page lacks --snapshot"
done

# The completions and the man pages offer exactly the options the usage lists.
options() { grep -oE -- "(^|[ '\"([|])--?[a-z]+" | grep -oE -- '--?[a-z]+' | sort -u; }
"$program" --help | options >"$work/usage"
completions=$root/usr/share
grep '^ *local options=' "$completions/bash-completion/completions/rallyline" | options >"$work/bash"
grep "^ *'" "$completions/zsh/vendor-completions/_rallyline" | sed 's/\[.*//' | options >"$work/zsh"
sed -nE 's/.* -s ([a-z]) .*/-\1/p; s/.* -l ([a-z]+) .*/--\1/p' \
    "$completions/fish/vendor_completions.d/rallyline.fish" | sort -u >"$work/fish"
for shell in bash zsh fish; do
    diff -u "$work/usage" "$work/$shell" || fail "the $shell completion does not offer what --help lists"
done
for page in rallyline rallyline-demo; do
    MANWIDTH=80 man -l "$root/usr/share/man/man1/$page.1.gz" 2>/dev/null | sed -n '/^OPTIONS/,/^[A-Z]/p' |
        grep -oE '^ {7}--?[a-z]+' | tr -d ' ' | sort -u >"$work/man"
    diff -u "$work/usage" "$work/man" || fail "$page(1) does not describe what --help lists"
done
bash -n "$root/usr/share/bash-completion/completions/rallyline" || fail "bash completion syntax"
words=$(bash -c "source '$root/usr/share/bash-completion/completions/rallyline'
    COMP_WORDS=(rallyline --pr); COMP_CWORD=1; _rallyline; echo \"\${COMPREPLY[*]}\"")
[ "$words" = "--print" ] || fail "bash completes --pr to '$words'"

# The installed program against a fake scoreboard: the real documents, whatever dates are asked.
fixtures=$work/espn
mkdir -p "$fixtures/atp" "$fixtures/wta"
cp "$source/tests/data/espn/atp-2026-11-10-stockholm.json" "$fixtures/atp/scoreboard"
echo '{"events":[]}' >"$fixtures/wta/scoreboard"
# Unbuffered: the port is read from its first line.
(cd "$fixtures" && exec python3 -u -m http.server 0 --bind 127.0.0.1 >"$work/server.log" 2>&1) &
server=$!
for _ in $(seq 200); do grep -q port "$work/server.log" 2>/dev/null && break; sleep 0.05; done
port=$(grep -o 'port [0-9]*' "$work/server.log" | head -1 | cut -d' ' -f2)
RALLYLINE_ESPN_BASE=http://127.0.0.1:$port timeout 60 "$program" --print --json >"$work/print.json" ||
    fail "rallyline --print --json exited with $?"
python3 - "$work/print.json" <<'PY' || fail "rallyline --print --json printed no matches"
import json, sys
document = json.load(open(sys.argv[1]))
assert document["errorMessage"] in (None, ""), document["errorMessage"]
assert document["matches"], "no matches"
PY

# The installed views load their QML modules: the demo draws the popover and the settings.
timeout 120 "$root/usr/bin/rallyline-demo" --snapshot "$work/snapshot" >"$work/snapshot.log" 2>&1 ||
    { cat "$work/snapshot.log"; fail "rallyline-demo --snapshot"; }
for picture in popover-live popover-upcoming popover-past settings; do
    [ -s "$work/snapshot/$picture.png" ] || fail "rallyline-demo drew no $picture.png"
done

if [ "$failures" -gt 0 ]; then
    echo "$failures packaging check(s) failed" >&2
    exit 1
fi
echo "packaging checks passed"
