#!/usr/bin/env bash
# Whole-process timings of q3vtool with hyperfine: a thumbnail and `info` of
# the largest vehicle beside `q3vtool --version` (the process start alone), and one
# `render` call over 10, 100 and 1,000 documents, to show that the time per
# document stays the same.
#   bench/tool_bench.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
tool=$PWD/${1:-build}/tool/q3vtool
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Documents made from opaque noise by q3vtool itself: the largest vehicle
# (sheet 1156 × 570) and one of the editor's start sizes (sheet 180 × 110).
convert -size 1156x570 xc: +noise Random -alpha off PNG24:"$work/largest.png"
"$tool" import "$work/largest.png" --kind vehicle --sizes 56,64,56,1024 -o "$work/largest.fz4"
convert -size 180x110 xc: +noise Random -alpha off PNG24:"$work/start.png"
"$tool" import "$work/start.png" --kind vehicle --sizes 36,16,50,144 -o "$work/start.fz4"

hyperfine --style basic --warmup 3 --runs 30 -N \
  "$tool --version" \
  "$tool thumbnail $work/largest.fz4 $work/thumbnail.png 256" \
  "$tool info $work/largest.fz4"

mkdir "$work/docs"
for i in $(seq 1000); do cp "$work/start.fz4" "$work/docs/$i.fz4"; done
docs=("$work"/docs/*.fz4)
commands=()
for n in 10 100 1000; do
  mkdir -p "$work/out$n"
  commands+=("$tool render ${docs[*]:0:$n} -o $work/out$n")
done
hyperfine --style basic --warmup 1 --runs 3 -N --command-name "render 10" --command-name "render 100" \
  --command-name "render 1000" "${commands[@]}"
