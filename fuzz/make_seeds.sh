#!/usr/bin/env bash
# Seed corpora from the golden documents and the shipped language files, and
# sheets that q3vtool exports from the golden documents:
#   make_seeds.sh SOURCE_DIR SEED_DIR [Q3VTOOL]
set -euo pipefail
src=$1
out=$2
tool=${3:-}
golden=$src/editor/tests/golden
rm -rf "$out"
mkdir -p "$out/block" "$out/document" "$out/language" "$out/sheet"

# A document seed is one kind byte (0 vehicle, 1 landscape) and the file.
{ printf '\000'; cat "$golden/vehicle_abc.fz4"; } > "$out/document/vehicle"
{ printf '\001'; cat "$golden/landscape_abc.gz4"; } > "$out/document/landscape"

# A block seed is width − 1 and height − 1 as two little-endian words, one
# order byte (0 rows, 1 columns) and the block: the landscape's 50 × 50 field.
{ printf '\061\000\061\000\000'; tail -c +79 "$golden/landscape_abc.gz4"; } > "$out/block/rows_50x50"
{ printf '\061\000\061\000\001'; tail -c +79 "$golden/landscape_abc.gz4"; } > "$out/block/columns_50x50"
# The vehicle's first block, 144 × 50.
{ printf '\217\000\061\000\000'; head -c $((74 + 28800)) "$golden/vehicle_abc.fz4" | tail -c 28800; } > "$out/block/rows_144x50"

cp "$src"/editor/lang/*.Q3V_Lang "$out/language/"

# A sheet seed is a flags byte (bit 0 landscape, bit 1 with a type map, bit 2
# into a document whose pixels give the types), four
# little-endian words that give the sizes as their distance from each range's
# minimum, then the sheet's length as a little-endian 32-bit word, the sheet
# and the type map (or, without a map, the sheet alone).
[ -n "$tool" ] || exit 0
byte() { printf "\\$(printf %03o "$1")"; }
le16() { byte $(( $1 & 255 )); byte $(( $1 >> 8 )); }
le32() { le16 $(( $1 & 65535 )); le16 $(( $1 >> 16 )); }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# vehicle_abc: sizes 28, 36, 50, 144 (minima 8, 16, 8, 32); landscape_abc: 0, 0, 50, 50 (minima 0, 0, 8, 32).
for scale in 1 2; do
  "$tool" render "$golden/vehicle_abc.fz4" "$golden/landscape_abc.gz4" --types --scale "$scale" -o "$work/$scale"
  for kind in vehicle landscape; do
    if [ "$kind" = vehicle ]; then flags=0; sizes=(20 20 42 112); file=vehicle_abc.fz4
    else flags=1; sizes=(0 0 42 18); file=landscape_abc.gz4; fi
    sheet=$work/$scale/$file.png
    map=$work/$scale/$file.types.png
    { byte "$flags"; for s in "${sizes[@]}"; do le16 "$s"; done; cat "$sheet"; } > "$out/sheet/${kind}_x$scale"
    # Into a document whose pixels give the types.
    { byte $(( flags | 4 )); for s in "${sizes[@]}"; do le16 "$s"; done; cat "$sheet"; } > "$out/sheet/${kind}_x${scale}_into"
    { byte $(( flags | 2 )); for s in "${sizes[@]}"; do le16 "$s"; done
      le32 "$(stat -c %s "$sheet")"; cat "$sheet" "$map"; } > "$out/sheet/${kind}_x${scale}_types"
  done
done
# The same vehicle sheet as other colour types (16 bits, palette, grey) and as
# opaque noise, where ImageMagick is at hand.
command -v convert > /dev/null || exit 0
sheet=$work/1/vehicle_abc.fz4.png
for variant in "PNG48:" "PNG8:" "-colorspace Gray PNG:" "-alpha off +noise Random PNG24:"; do
  name=$(echo "$variant" | tr -cs 'A-Za-z0-9' _)
  read -r -a words <<< "$variant"
  convert "$sheet" "${words[@]:0:${#words[@]}-1}" "${words[-1]}$work/variant.png" 2> /dev/null || continue
  { byte 0; for s in 20 20 42 112; do le16 "$s"; done; cat "$work/variant.png"; } > "$out/sheet/vehicle_$name"
done
