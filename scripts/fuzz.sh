#!/usr/bin/env bash
# Runs every fuzz target at once for the given seconds (60 unless told),
# starting from the seeds and the kept regressions:
#   scripts/fuzz.sh [SECONDS] [BUILD_DIR]
# BUILD_DIR is a sanitizer and fuzzer build (build-asan, made by scripts/test.sh).
# New inputs and any crashing one land in fuzz-runs/; a crash fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=${2:-build-asan}
seeds=$build/fuzz/seeds
fuzz/make_seeds.sh "$PWD" "$seeds"
mkdir -p fuzz-runs

targets=(block document language)
pids=()
for t in "${targets[@]}"; do
  mkdir -p "fuzz-runs/$t"
  "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="fuzz-runs/$t-" "fuzz-runs/$t" "$seeds/$t" "fuzz/regressions/$t" \
    > "fuzz-runs/$t.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "fuzz-runs/$t.log" | grep -o '[0-9]*$' || echo '?')
    echo "fuzz_$t: $runs inputs in ${seconds}s, no crash"
  else
    status=1
    echo "fuzz_$t FAILED; its log:"
    tail -n 40 "fuzz-runs/$t.log"
  fi
done
exit $status
