#!/usr/bin/env bash
# The points read back from a drawing of 500 000 labelled points (the benchmark survey's points, drawn
# with their number and elevation labels) against corvane-cli dxf2txt of the same drawing: best of
# five runs of each, interleaved, the peak memory of both beside the drawing's size, then the
# in-process benchmark (the two conversions, the reading and the pairing apart).
# Usage: bench/points_compare.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
drawing=$work/puntos.dxf
"$build/bench/corvane_dxf_to_points_bench" --write-dxf "$drawing"
. bench/timing.sh

listing() { "$build/bin/corvane-cli" dxf2txt "$drawing" "$work/listado.txt" -f; }
points() { "$build/bin/corvane-cli" puntos "$drawing" "$work/puntos.txt" -f; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

listing_s=
points_s=
for _ in 1 2 3 4 5; do
  l=$(best_of 1 listing)
  p=$(best_of 1 points)
  if [ -z "$listing_s" ] || awk -v t="$l" -v b="$listing_s" 'BEGIN { exit !(t < b) }'; then listing_s=$l; fi
  if [ -z "$points_s" ] || awk -v t="$p" -v b="$points_s" 'BEGIN { exit !(t < b) }'; then points_s=$p; fi
done
size=$(stat -c %s "$drawing")
listing_kib=$(peak_kib "$build/bin/corvane-cli" dxf2txt "$drawing" "$work/pico.txt" -f)
points_kib=$(peak_kib "$build/bin/corvane-cli" puntos "$drawing" "$work/pico.txt" -f)
echo "drawing: $size bytes"
echo "corvane-cli dxf2txt: $listing_s s, $listing_kib KiB"
echo "corvane-cli puntos:  $points_s s ($(ratio "$points_s" "$listing_s") x dxf2txt; goal <= 3)," \
     "$points_kib KiB ($(ratio "$((points_kib * 1024))" "$size") x the drawing; goal <= 3)"
CORVANE_BENCH_DXF=$drawing "$build/bench/corvane_dxf_to_points_bench"
