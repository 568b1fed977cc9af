#!/usr/bin/env bash
# Counts the test programs and fuzz targets of the runs whose output logs are
# given, and prints the one closing line "tests: N passed, M failed". A ctest
# log tells "…, F tests failed out of T", a fuzz log "fuzzing: P passed, F failed",
# the Windows run's "windows: P passed, F failed";
# a log that tells neither (its run stopped early) counts as one failure.
#   scripts/count-tests.sh LOG...
set -euo pipefail
passed=0
failed=0
for log in "$@"; do
  if total=$(grep -oE '[0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1) && [ -n "$total" ]; then
    read -r fails _ _ _ _ all <<< "$total"
    passed=$((passed + all - fails))
    failed=$((failed + fails))
  elif tally=$(grep -oE '^(fuzzing|windows): [0-9]+ passed, [0-9]+ failed' "$log" | tail -n 1) && [ -n "$tally" ]; then
    read -r _ good _ bad _ <<< "$tally"
    passed=$((passed + good))
    failed=$((failed + bad))
  else
    failed=$((failed + 1))
  fi
done
echo "tests: $passed passed, $failed failed"
