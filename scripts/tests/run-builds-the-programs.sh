#!/usr/bin/env bash
# scripts/run.sh builds the editor and q3vtool only, then starts the editor:
# run from a copy of the scripts, with a cmake that notes what it is asked
# and an editor that notes that it started.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/repo/scripts" "$work/bin"
cp "$source_dir/scripts/run.sh" "$source_dir/scripts/build.sh" "$work/repo/scripts/"
printf '#!/bin/sh\n' > "$work/repo/scripts/install-deps.sh"
cat > "$work/bin/cmake" <<'FAKE'
#!/bin/sh
echo "$*" >> "$LOG"
if [ "$1" = --build ]; then
  mkdir -p "$2/editor"
  printf '#!/bin/sh\necho started "$@" >> "$LOG"\n' > "$2/editor/Q3V"
  chmod +x "$2/editor/Q3V"
fi
FAKE
chmod +x "$work/repo/scripts/"*.sh "$work/bin/cmake"
export LOG=$work/log
PATH="$work/bin:$PATH" "$work/repo/scripts/run.sh" Tram.fz4
expected="-S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
--build build --parallel --target Q3V q3vtool
started Tram.fz4"
if [ "$(cat "$LOG")" != "$expected" ]; then
  echo "run.sh asked for:" >&2
  cat "$LOG" >&2
  exit 1
fi
echo "run.sh builds Q3V and q3vtool only"
