#!/usr/bin/env bash
# Configures and builds the project into build/ (or the folder given as $1),
# passing any further arguments to CMake's configure step. Q3V_TARGETS, when
# set, names the only targets to build (space-separated); else all are built.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
# shellcheck disable=SC2086
cmake --build "$dir" --parallel ${Q3V_TARGETS:+--target $Q3V_TARGETS}
