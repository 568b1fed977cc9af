#!/usr/bin/env bash
# Runs every fuzz target at once for the given seconds (60 unless told),
# starting from the seeds and the kept regressions:
#   scripts/fuzz.sh [SECONDS] [BUILD_DIR] [OUT_DIR]
# BUILD_DIR is a sanitizer and fuzzer build (build-asan, made by scripts/test.sh).
# New inputs and any crashing one land in OUT_DIR (fuzz-runs); a crash fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=${2:-build-asan}
out=${3:-fuzz-runs}
# AddressSanitizer keeps a stack trace for every allocation, walked with frame
# pointers through a Qt built without them; over long runs that store alone
# grows past a gigabyte and looks like a leak. No allocation stacks keeps the
# memory flat (a leak is still reported, without its stack); keep libFuzzer's
# RSS limit at its 2 GB, a lower one reports a false out-of-memory.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}malloc_context_size=0"
seeds=$build/fuzz/seeds
fuzz/make_seeds.sh "$PWD" "$seeds"
mkdir -p "$out"

targets=(block document language)
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$out/$t"
  "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$out/$t-" "$out/$t" "$seeds/$t" "fuzz/regressions/$t" \
    > "$out/$t.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/$t.log" | grep -o '[0-9]*$' || echo '?')
    echo "fuzz_$t: $runs inputs in ${seconds}s, no crash"
  else
    failed=$((failed + 1))
    echo "fuzz_$t FAILED; its log:"
    tail -n 40 "$out/$t.log"
  fi
done
echo "fuzzing: $(( ${#targets[@]} - failed )) passed, $failed failed"
[ "$failed" -eq 0 ]
