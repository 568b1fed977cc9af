#!/usr/bin/env bash
# Makes the pictures the README shows, from the real program: a sample tram
# drawn as a sheet and its type map with ImageMagick, imported by q3vtool,
# opened in the editor under Xvfb with a window manager by day and by night,
# and exported again as a night sheet. The tram itself stays as docs/Tram.fz4,
# a document to try the editor with. Run after a build:
#   scripts/screenshots.sh [BUILD_DIR]          (build unless told)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=docs
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The sample tram in the sheet layout of a new vehicle (sizes 28, 36, 50, 144):
# the two side views at the left, top and front views at the right.
sheet=$work/tram.png
types=$work/tram.types.png
draw_views() { # $1: body, $2: window, $3: lamp, $4: roof, $5: wheel, $6: canvas, $7: file
  convert -size 220x102 "xc:$6" \
    -fill "$4" -draw "rectangle 8,14 135,19" -draw "rectangle 8,66 135,71" \
    -fill "$1" -draw "rectangle 6,20 137,41" -draw "rectangle 6,72 137,93" \
    -fill "$2" -draw "rectangle 14,24 40,31" -draw "rectangle 48,24 96,31" -draw "rectangle 104,24 130,31" \
    -fill "$2" -draw "rectangle 14,76 40,83" -draw "rectangle 48,76 96,83" -draw "rectangle 104,76 130,83" \
    -fill "$3" -draw "rectangle 6,36 8,38" -draw "rectangle 135,36 137,38" \
    -fill "$5" -draw "rectangle 20,42 34,45" -draw "rectangle 108,42 122,45" \
    -fill "$5" -draw "rectangle 20,94 34,97" -draw "rectangle 108,94 122,97" \
    -fill "$4" -draw "rectangle 150,4 177,67" -draw "rectangle 188,4 215,67" \
    -fill "$1" -draw "rectangle 148,76 179,101" -draw "rectangle 186,76 217,101" \
    -fill "$2" -draw "rectangle 152,80 175,88" -draw "rectangle 190,80 213,88" \
    -fill "$3" -draw "rectangle 150,96 153,98" -draw "rectangle 174,96 177,98" \
    -fill "$3" -draw "rectangle 188,96 191,98" -draw "rectangle 212,96 215,98" \
    "$7"
}
draw_views '#c8281e' '#4a6a8a' '#f0f0d0' '#707070' '#202020' 'rgba(0,0,0,0)' "$sheet"
# The same shapes in the type map's colours: normal, window 0x64 (lit all night), lamp 0x51, transparent.
draw_views '#f0e8d8' '#40b0a0' '#fc3014' '#f0e8d8' '#f0e8d8' '#198219' "$types"
"$build/tool/q3vtool" import "$sheet" --types "$types" --kind vehicle --sizes 28,36,50,144 -o "$out/Tram.fz4"

# The editor started on the tram with the settings $2, the welcome notice
# answered, then $4 (run with the window's id in $window) and the picture $5
# taken; $1 names its home, $3 is the screen's size.
shoot() {
  local home=$work/home-$1
  mkdir -p "$home/config"
  printf '[General]\n%b\n' "$2" > "$home/config/Q3V.conf"
  HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 ${3}x24" bash -c '
      openbox --sm-disable & sleep 1
      "$0" "$1" & editor=$!
      for _ in $(seq 50); do xdotool search --onlyvisible --name Benutzungshinweise >/dev/null && break; sleep 0.2; done
      xdotool key Return; sleep 1.5
      window=$(xdotool search --onlyvisible --name "Tramvik" | head -1)
      eval "$2"
      kill $editor' "$build/editor/Q3V" "$PWD/$out/Tram.fz4" "$4 $(printf %q "$5")"
}
shoot day 'Scene=0\nZoom=2' 1024x768 'import -window "$window"' "$out/window-day.png"
shoot night 'Scene=3\nZoom=2' 1024x768 'import -window "$window"' "$out/window-night.png"
# The palette beside the fields and the live preview beside the window, by day: a little
# taller than at the start, so that the palette stands above the tabs.
shoot palette 'Scene=0\nZoom=2\nPreview=true' 1280x800 \
  'xdotool windowmove "$window" 0 0 windowsize "$window" 540 620; sleep 1; xdotool mousemove 100 100; sleep 0.5
   import -window root -crop 1110x626+0+0 +repage -colors 256' "$out/window-palette.png"
"$build/tool/q3vtool" render "$out/Tram.fz4" --time night --scale 3 -o "$out/sheet-night.png"
echo "made $out/Tram.fz4, $out/window-day.png, $out/window-night.png, $out/window-palette.png and $out/sheet-night.png"
