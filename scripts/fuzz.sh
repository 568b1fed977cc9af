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
seeds=$build/fuzz/seeds
fuzz/make_seeds.sh "$PWD" "$seeds" "$build/tool/q3vtool"
mkdir -p "$out"

# AddressSanitizer keeps freed memory in quarantine and a stack trace for every
# allocation; with sheets of megabytes that alone passes libFuzzer's memory
# limit. A smaller quarantine and no traces keep the memory what the target uses.
# The traces are also what lifts the language target past a gigabyte in long
# runs, walked with frame pointers through a Qt built without them: that is no
# leak (a leak is still reported, without its stack), and an RSS limit below
# the 2 GB kept here, such as 512 MB, reports a false out-of-memory.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}malloc_context_size=0:quarantine_size_mb=64"

targets=(block document language sheet clipboard pasted)
pids=()
# Decoding sheets leaves the sanitizer's allocator holding memory it does not
# give back, so their process grows past 2 GB in a long run with no single
# large allocation; any one allocation over 128 MB (no sheet decodes to more
# than 42 MB) is still a failure.
# A pasted image decodes to at most 16 MB (2048 × 2048 at 4 bytes a pixel).
limits() {
  case $1 in
    sheet) echo "-rss_limit_mb=8192 -malloc_limit_mb=128" ;;
    pasted) echo "-rss_limit_mb=2048 -malloc_limit_mb=64" ;;
    *) echo "-rss_limit_mb=2048" ;;
  esac
}
for t in "${targets[@]}"; do
  mkdir -p "$out/$t"
  # shellcheck disable=SC2046
  "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 $(limits "$t") \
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
