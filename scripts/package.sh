#!/usr/bin/env bash
# Builds the Debian package q3v_VERSION_ARCH.deb into build-package/ (or the
# folder given as $1): a release build installed to /usr, packed by CPack.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-package}
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DQ3V_TESTS=OFF -DQ3V_BENCH=OFF
cmake --build "$dir" --parallel
(cd "$dir" && cpack -G DEB)
ls "$dir"/q3v_*.deb
