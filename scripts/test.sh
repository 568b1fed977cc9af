#!/usr/bin/env bash
# Installs what is missing, checks the sources' form, builds, and runs the
# whole test suite: once as built for users, once more with AddressSanitizer
# and UndefinedBehaviorSanitizer (any finding fails), and a short run of every
# fuzz target; then the Windows build under Wine, when Qt for Windows is built
# (scripts/windows.sh). Warnings stop these builds; a user's own build only shows them.
# Every run goes on when tests of another fail; the last line counts the test
# programs of both builds and the fuzz targets: "tests: N passed, M failed".
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/check-sources.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

scripts/build.sh build -DQ3V_WERROR=ON
ctest --test-dir build --output-on-failure --parallel "$jobs" 2>&1 | tee "$logs/build.log" || true

scripts/build.sh build-asan -DQ3V_WERROR=ON -DCMAKE_CXX_COMPILER=clang++ -DQ3V_SANITIZE=ON -DQ3V_FUZZ=ON -DQ3V_BENCH=OFF
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp
ctest --test-dir build-asan --output-on-failure --parallel "$jobs" 2>&1 | tee "$logs/build-asan.log" || true

scripts/fuzz.sh 60 build-asan 2>&1 | tee "$logs/fuzz.log" || true

# The Windows build and its run under Wine, where Qt for Windows is already
# built: building it takes longer than a fresh machine's test run may.
scripts/windows.sh --if-built --check 2>&1 | tee "$logs/windows.log" || true
windows_log=("$logs/windows.log")
grep -q "^windows: skipped" "$logs/windows.log" && windows_log=()

closing=$(scripts/count-tests.sh "$logs/build.log" "$logs/build-asan.log" "$logs/fuzz.log" "${windows_log[@]}")
echo "$closing"
[[ $closing == *", 0 failed" ]]
