#!/usr/bin/env bash
# Checks the tracked sources as the project keeps them: formatted as the
# .clang-format at the top says, and none longer than 450 lines.
set -euo pipefail
cd "$(dirname "$0")/.."
max_lines=450

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run -Werror "${sources[@]}"

long=$(for f in "${sources[@]}"; do
  n=$(wc -l < "$f")
  [ "$n" -le "$max_lines" ] || echo "$f: $n lines"
done)
if [ -n "$long" ]; then
  echo "Sources longer than $max_lines lines:" >&2
  echo "$long" >&2
  exit 1
fi
