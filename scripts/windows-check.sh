#!/usr/bin/env bash
# Runs what scripts/windows.sh built under Wine, as a Windows user would meet it:
#   scripts/windows-check.sh [BUILD_DIR] [LINUX_BUILD_DIR]   (build-windows, build)
# 1. every core test program built for Windows, offscreen;
# 2. q3vtool.exe from the unpacked ZIP renders the sample documents to PNG
#    sheets whose pixels equal the Linux q3vtool's, and imports them back to
#    the same bytes; a file name beyond the code page reaches it whole;
# 3. Q3V.exe from the ZIP under Xvfb and openbox: the welcome notice, the
#    window at 540 × 494 with its six fields (docs/window-wine.png), a document
#    opened from the command line, a pixel painted (its recovery copy in
#    %LOCALAPPDATA%\Q3V\recovery) and saved with Ctrl+S to the bytes the Linux
#    editor saves doing the same, and its settings under HKCU\Software\Q3V.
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
# Wine reads this system's file names in the locale's character set: without
# a UTF-8 one (a fresh machine's, a bare environment) a name beyond ASCII
# reaches the Windows programs garbled.
export LC_ALL=C.UTF-8
display_pid=
manager_pid=
cleanup() {
  wineserver -k 2> /dev/null || true
  for pid in $manager_pid $display_pid; do kill "$pid" 2> /dev/null || true; done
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

# 3. The editor from the ZIP on an X desktop, against the Linux editor doing the same.
# Xvfb takes a display number that no other server has.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$work/display" > "$work/xvfb.log" 2>&1 &
display_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=:$(cat "$work/display")
openbox --sm-disable > "$work/openbox.log" 2>&1 &
manager_pid=$!
# A window mapped before the window manager runs would not get the keyboard.
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q "window id" && break; sleep 0.1; done
# Waits (at most $1 seconds) for a visible window whose name matches $2 to have the keyboard.
window_named() {
  local id
  for _ in $(seq $(($1 * 5))); do
    id=$(xdotool search --onlyvisible --name "$2" 2> /dev/null | head -n 1 || true)
    if [ -n "$id" ] && [ "$(xdotool getactivewindow 2> /dev/null)" = "$id" ]; then
      echo "$id"
      return 0
    fi
    [ -z "$id" ] || xdotool windowactivate "$id" 2> /dev/null || true
    sleep 0.2
  done
  return 1
}
# Opens $2 in the editor $1 (a command), takes the welcome notice, paints one
# pixel black with the right button, waits for the recovery copy in $4, saves
# with Ctrl+S and closes the window; $3 names the screenshots.
open_and_save() {
  local editor=$1 document=$2 shot=$3 recovery=$4 window before origin
  before=$(stat -c %.9Y "$document")
  $editor "$document" > "$work/$shot-editor.log" 2>&1 &
  local pid=$!
  window_named 60 Benutzungshinweise > /dev/null || fail "$shot: no welcome notice: $(cat "$work/$shot-editor.log")"
  import -window root "$work/$shot-welcome.png"
  xdotool key Return
  window=$(window_named 30 "Tramvik - Version") || fail "$shot: no main window"
  geometry=$(xwininfo -id "$window" | awk '/^  Width:/ {w = $2} /^  Height:/ {h = $2} END {print w "x" h}')
  [ "$geometry" = 540x494 ] || fail "$shot: the window is $geometry, not 540x494"
  sleep 1 # the first paint
  import -window root "$work/$shot-desktop.png"
  import -frame -window "$window" "$work/$shot.png"
  # Pixel (1, 1) of the top field, at (4, 27) in the window, zoom 5.
  origin=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} END {print x " " y}')
  xdotool mousemove $((${origin% *} + 11)) $((${origin#* } + 34)) click 3
  for _ in $(seq 100); do compgen -G "$recovery/*.fz4" > /dev/null && break; sleep 0.2; done
  compgen -G "$recovery/*.fz4" > /dev/null || fail "$shot: no recovery copy in $recovery"
  xdotool key ctrl+s
  for _ in $(seq 100); do [ "$(stat -c %.9Y "$document")" != "$before" ] && break; sleep 0.2; done
  [ "$(stat -c %.9Y "$document")" != "$before" ] || fail "$shot: Ctrl+S wrote nothing"
  wmctrl -c "Tramvik - Version" || true
  # Under Wine the process may outlive its window: it is ended after a while.
  for _ in $(seq 50); do kill -0 "$pid" 2> /dev/null || break; sleep 0.2; done
  kill "$pid" 2> /dev/null || true
  wait "$pid" 2> /dev/null || true
}
mkdir "$work/linux-doc" "$work/wine-doc" "$work/linux-home"
cp "$repo/docs/Tram.fz4" "$work/linux-doc/"
cp "$repo/docs/Tram.fz4" "$work/wine-doc/"
HOME=$work/linux-home XDG_CONFIG_HOME=$work/linux-home/config XDG_DATA_HOME=$work/linux-home/data \
  QT_QPA_PLATFORM=xcb open_and_save "bounded 120 $linux/editor/Q3V" "$work/linux-doc/Tram.fz4" linux \
  "$work/linux-home/data/Q3V/recovery"
took "the Linux editor opened, painted and saved Tram.fz4"
# The recovery copy goes to %LOCALAPPDATA%\Q3V\recovery.
open_and_save "bounded 120 wine $app/Q3V.exe" "$work/wine-doc/Tram.fz4" wine \
  "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Local/Q3V/recovery"
cmp -s "$repo/docs/Tram.fz4" "$work/linux-doc/Tram.fz4" && fail "the painted pixel changed nothing"
cmp "$work/linux-doc/Tram.fz4" "$work/wine-doc/Tram.fz4" || fail "Q3V.exe saved other bytes than the Linux editor"
settings=$(bounded 60 wine reg query 'HKCU\Software\Q3V' 2>&1 | tr -d '\r')
for value in Version File1; do
  grep -q "^ *$value " <<< "$settings" || fail "no $value under HKCU\\Software\\Q3V: $settings"
done
took "Q3V.exe: welcome notice, 540x494 window, Ctrl+S saved the bytes the Linux editor saves, settings in HKCU\\Software\\Q3V"
# The screenshots are kept where Q3V_SHOTS says (docs/window-wine.png is wine.png).
if [ -n "${Q3V_SHOTS:-}" ]; then
  mkdir -p "$Q3V_SHOTS"
  cp "$work"/*.png "$Q3V_SHOTS/"
  echo "windows-check: screenshots in $Q3V_SHOTS"
fi
echo "windows-check: passed in $(($(date +%s) - start)) s"
# The tally scripts/test.sh counts: each test program, q3vtool.exe's checks, Q3V.exe's.
echo "windows: $(($(ls "$build"/tst_*.exe | wc -l) + 2)) passed, 0 failed"
