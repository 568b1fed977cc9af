#!/usr/bin/env bash
# scripts/count-tests.sh counts every test program of both builds and the
# fuzz targets into one closing line, and a run that stopped early as failed.
set -euo pipefail
count=$(cd "$(dirname "$0")/.." && pwd)/count-tests.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '50/50 Test #41: tst_realwindow ....   Passed   29.08 sec\n\n96%% tests passed, 2 tests failed out of 50\n' > "$work/build"
printf '100%% tests passed, 0 tests failed out of 48\n' > "$work/asan"
printf 'fuzz_block: 3 inputs in 60s, no crash\nfuzzing: 4 passed, 1 failed\n' > "$work/fuzz"
printf 'ninja: build stopped: subcommand failed.\n' > "$work/stopped"
check() {
  local expected=$1
  shift
  local got
  got=$("$count" "$@")
  if [ "$got" != "$expected" ]; then
    echo "count-tests.sh $*: \"$got\", not \"$expected\"" >&2
    exit 1
  fi
}
check "tests: 100 passed, 3 failed" "$work/build" "$work/asan" "$work/fuzz"
check "tests: 100 passed, 4 failed" "$work/build" "$work/asan" "$work/fuzz" "$work/stopped"
check "tests: 48 passed, 0 failed" "$work/asan"
echo "count-tests.sh counts every run"
