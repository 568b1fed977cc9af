#!/usr/bin/env bash
# Runs what scripts/windows.sh built under Wine, as a Windows user would meet it:
#   scripts/windows-check.sh [BUILD_DIR] [LINUX_BUILD_DIR]   (build-windows, build)
# 1. every core test program built for Windows, offscreen;
# 2. q3vtool.exe from the unpacked ZIP renders the sample documents to PNG
#    sheets whose pixels equal the Linux q3vtool's, and imports them back to
#    the same bytes; a file name beyond the code page reaches it whole;
# 3. Q3V.exe from the ZIP under Xvfb and openbox: the welcome notice, the
#    window at 540 × 494 with its six fields (docs/window-wine.png), a document
#    opened from the command line and saved with Ctrl+S byte for byte, and its
#    settings under HKCU\Software\Q3V.
# Wine runs in a prefix of its own; each run is bounded in time, and the Wine
# server is ended at the end, whatever happened.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
build=$(realpath "${1:-build-windows}")
linux=$(realpath "${2:-build}")
start=$(date +%s)
work=$(mktemp -d /tmp/q3v-wine.XXXXXX)
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
display_pid=
cleanup() {
  wineserver -k 2> /dev/null || true
  [ -z "$display_pid" ] || kill "$display_pid" 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
took() { echo "windows-check: $1 ($(($(date +%s) - start)) s)"; }
fail() {
  echo "windows-check: FAILED: $*" >&2
  exit 1
}
# Every Wine run ends within its bound (Wine may keep a process alive after its window closed).
bounded() {
  local seconds=$1
  shift
  timeout -k 5 "$seconds" "$@"
}
# Wine sees this system's root as Z:.
winpath() { echo "Z:$1"; }

qt=$(ls -d "${XDG_CACHE_HOME:-$HOME/.cache}"/q3v-windows/qt-*/qt | head -n 1)
[ -d "$qt" ] || fail "no Qt for Windows: run scripts/windows.sh first"
[ -x "$linux/tool/q3vtool" ] || fail "no Linux q3vtool in $linux to compare with"
zip=$(ls "$build"/q3v-*-windows-x64.zip)
bounded 120 wineboot -i > "$work/wineboot.log" 2>&1 || fail "wineboot"
took "Wine prefix made"

# 1. The core tests, against the Qt and runtime DLLs where they were built.
# Wine hands QT_* variables on only when they are named WINEQT_*.
runtime=$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)
WINEPATH="$(winpath "$qt/bin");$(winpath "$(dirname "$runtime")");$(winpath /usr/x86_64-w64-mingw32/lib)" \
  WINEQT_QPA_PLATFORM=offscreen WINEQT_PLUGIN_PATH="$(winpath "$qt/plugins")" \
  bash -c '
    failed=0
    for test in "$1"/tst_*.exe; do
      name=$(basename "$test" .exe)
      # QTest writes nothing to a redirected standard output under Wine: a file it is.
      if ! (cd "$1" && timeout -k 5 300 wine "$test" -o "Z:$2/$name.txt,txt" > /dev/null 2>&1); then
        echo "$name failed:"; grep -E "^(FAIL|QFATAL)" -A3 "$2/$name.txt" 2> /dev/null || echo "  (no output)"
        failed=$((failed + 1))
      fi
      grep -h "^Totals" "$2/$name.txt" 2> /dev/null | sed "s/^/  $name: /"
    done
    exit "$failed"' _ "$build" "$work" || fail "core tests under Wine"
took "core tests passed under Wine"

# 2. The ZIP alone, unpacked: nothing beside it is found by accident.
mkdir "$work/zip"
(cd "$work/zip" && cmake -E tar xf "$zip")
app=$(ls -d "$work"/zip/q3v-*)
samples=("$repo/docs/Tram.fz4" "$repo/editor/tests/golden/vehicle_abc.fz4" "$repo/editor/tests/golden/landscape_abc.gz4")
mkdir "$work/in" "$work/linux" "$work/wine"
cp "${samples[@]}" "$work/in/"
wine_tool() { (cd "$work" && bounded 120 wine "$app/q3vtool.exe" "$@"); }
for time in day dusk1 dusk2 night; do
  for scale in 1 3; do
    "$linux/tool/q3vtool" render "$work"/in/* --time $time --scale $scale --types -o "$work/linux/$time-$scale" > /dev/null
    wine_tool render "$(winpath "$work/in/Tram.fz4")" "$(winpath "$work/in/vehicle_abc.fz4")" \
      "$(winpath "$work/in/landscape_abc.gz4")" --time $time --scale $scale --types \
      -o "$(winpath "$work/wine/$time-$scale")" > /dev/null || fail "q3vtool.exe render --time $time --scale $scale"
  done
done
sheets=0
for sheet in "$work"/linux/*/*.png; do
  other=$work/wine/${sheet#"$work"/linux/}
  [ -f "$other" ] || fail "q3vtool.exe wrote no $other"
  differing=$(compare -metric AE "$sheet" "$other" null: 2>&1 || true)
  [ "$differing" = 0 ] || fail "$other differs from the Linux sheet in $differing pixels"
  sheets=$((sheets + 1))
done
for sample in "${samples[@]}"; do
  name=$(basename "$sample")
  "$linux/tool/q3vtool" import "$work/linux/day-3/$name.png" --into "$sample" -o "$work/linux/back-$name" > /dev/null
  wine_tool import "$(winpath "$work/wine/day-3/$name.png")" --into "$(winpath "$work/in/$name")" \
    -o "$(winpath "$work/wine/back-$name")" > /dev/null || fail "q3vtool.exe import $name"
  cmp -s "$work/linux/back-$name" "$work/wine/back-$name" || fail "the import of $name differs from the Linux one"
  cmp -s "$sample" "$work/wine/back-$name" || fail "$name does not import back to its own bytes"
done
# A name beyond the code page (Greek, Japanese) through the wide command line.
wide="Straßenbahn-Ωμέγα-東京.fz4"
cp "$repo/docs/Tram.fz4" "$work/in/$wide"
wine_tool info "$(winpath "$work/in/$wide")" > "$work/wide.txt" || fail "q3vtool.exe info $wide: $(cat "$work/wide.txt")"
grep -q "Ωμέγα-東京" "$work/wide.txt" || fail "q3vtool.exe did not name $wide: $(cat "$work/wide.txt")"
took "$sheets sheets equal the Linux ones pixel for pixel, ${#samples[@]} imports byte for byte"
