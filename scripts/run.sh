#!/usr/bin/env bash
# Installs what is missing, builds the editor and q3vtool (the tests and
# benchmarks are scripts/test.sh's), and starts the editor.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
Q3V_TARGETS="Q3V q3vtool" scripts/build.sh build
program=build/editor/Q3V
if [ ! -x "$program" ]; then
  echo "run.sh: the build made no $program" >&2
  exit 1
fi
exec "$program" "$@"
