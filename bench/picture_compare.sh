#!/usr/bin/env bash
# The picture of the generated drawing of about 120 MB against corvane-cli dxf2txt on the same file:
# best of three runs each of dxf2txt and of corvane-cli dibujo (read, index, paint, PNG), the peak
# memory of both, then the in-process benchmark (open to the first picture, repaints after a zoom and
# a pan at several zooms).
# Usage: bench/picture_compare.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
drawing=$work/dibujo.dxf
"$build/bench/corvane_dxf_to_txt_bench" --write-dxf "$drawing"
. bench/timing.sh

listing() { rm -f "$work/listado.txt"; "$build/bin/corvane-cli" dxf2txt "$drawing" "$work/listado.txt" -f; }
# The picture is removed first: the command asks before it replaces one, and a refusal is no run.
picture() { rm -f "$work/dibujo.png"; "$build/bin/corvane-cli" dibujo "$drawing" "$work/dibujo.png" --ancho 1000; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

listing_s=$(best_of 3 listing)
picture_s=$(best_of 3 picture)
echo "drawing: $(stat -c %s "$drawing") bytes"
echo "corvane-cli dxf2txt:            $listing_s s"
echo "corvane-cli dibujo (1000 px):   $picture_s s  ($(ratio "$picture_s" "$listing_s") x dxf2txt; goal <= 3)"
echo "peak memory: dxf2txt $(peak_kib "$build/bin/corvane-cli" dxf2txt "$drawing" "$work/pico.txt" -f) KiB," \
     "dibujo $(peak_kib "$build/bin/corvane-cli" dibujo "$drawing" "$work/pico.png" --ancho 1000) KiB"
CORVANE_BENCH_DXF=$drawing "$build/bench/corvane_picture_bench"
