#!/usr/bin/env bash
# Installs what is missing; checks the translations are complete; fuzzes the feed decoders for a bounded time (libFuzzer, clang); then
# builds with warnings as errors under AddressSanitizer and UBSan and runs the whole test suite;
# then builds the Debian package and checks it; then does both again inside Debian 13
# (RALLYLINE_DEBIAN13=0 skips that).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh test

# Every shipped language has every text the sources use, and none they no longer do.
bash scripts/translations.sh check

export WRANGLER_SEND_METRICS=false CLOUDFLARE_CF_FETCH_ENABLED=false
# The relay Worker's own tests, on workerd, every outbound request answered by the tests.
(cd relay-worker && npm run --silent typecheck && npm test)

# Arbitrary bytes must never crash, hang or leak the decoders.
fuzz_seconds=${RALLYLINE_FUZZ_SECONDS:-60}
if [ "$fuzz_seconds" -gt 0 ]; then
    fuzz_build=${RALLYLINE_FUZZ_BUILD_DIR:-build-fuzz}
    CC=clang CXX=clang++ cmake -S . -B "$fuzz_build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DRALLYLINE_FUZZ=ON -DRALLYLINE_BUILD_TESTS=OFF >/dev/null
    cmake --build "$fuzz_build" --target fuzz_espn fuzz_livetennis fuzz_relay
    corpus=$(mktemp -d)
    trap 'rm -rf "$corpus"' EXIT
    for target in "espn:tests/data/espn tests/data/fuzz" livetennis:tests/fuzz/seeds/livetennis \
        relay:tests/fuzz/seeds/relay; do
        name=${target%%:*}
        read -r -a seeds <<<"${target#*:}"
        mkdir -p "$corpus/$name"
        echo "fuzzing $name for ${fuzz_seconds}s"
        "$fuzz_build/tests/fuzz/fuzz_$name" -max_total_time="$fuzz_seconds" -timeout=10 \
            -rss_limit_mb=2048 -print_final_stats=0 "$corpus/$name" "${seeds[@]}" 2>"$corpus/$name.log" \
            || { tail -n 60 "$corpus/$name.log"; exit 1; }
        tail -n 1 "$corpus/$name.log"
    done
fi

build=${RALLYLINE_TEST_BUILD_DIR:-build-test}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DRALLYLINE_WERROR=ON -DRALLYLINE_SANITIZE=ON -DRALLYLINE_BUILD_BENCH=ON >/dev/null
cmake --build "$build"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$build"
ctest --output-on-failure --timeout 600 -j "$(nproc)"

# The Debian package, built in Release and checked the way a distribution would.
cd "$OLDPWD"
bash tests/packaging/check.sh

# The same suite and package check on Debian 13 (GCC 14, Qt 6.8), in a system made with
# debootstrap and kept in build-debian13; RALLYLINE_DEBIAN13=0 skips it.
if [ "${RALLYLINE_DEBIAN13:-1}" != 0 ]; then
    as_root=()
    [ "$(id -u)" -ne 0 ] && as_root=(sudo)
    "${as_root[@]}" bash scripts/debian13.sh suite
    "${as_root[@]}" bash scripts/debian13.sh package
fi
