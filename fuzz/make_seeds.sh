#!/usr/bin/env bash
# Seed corpora from the golden documents and the shipped language files:
#   make_seeds.sh SOURCE_DIR SEED_DIR
set -euo pipefail
src=$1
out=$2
golden=$src/editor/tests/golden
rm -rf "$out"
mkdir -p "$out/block" "$out/document" "$out/language"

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
