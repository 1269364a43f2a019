#!/usr/bin/env bash
# The picture of the generated drawing of about 120 MB against corvane-cli dxf2txt on the same file:
# best of three runs each of dxf2txt and of corvane-cli dibujo (read, index, paint, PNG), the peak
# memory of both, then the in-process benchmark (open to the first picture, repaints after a zoom and
# a pan at several zooms), of the drawing and of the same drawing with a layer table, a point style and
# a block for its references put in front of its entities.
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

# The layers in colours of their own, points as circles with a plus, and the references to PINO drawing
# a circle with a plus: a code and its value after each other, one to a line.
tables=$work/con_tablas.dxf
{
  tr ' ' '\n' <<'PAIRS' | grep -v '^$' | sed 's/$/\r/'
0 SECTION 2 HEADER 9 $PDMODE 70 34 9 $PDSIZE 40 0.5 0 ENDSEC 0 SECTION 2 TABLES 0 TABLE 2 LAYER
0 LAYER 2 PUNTOS 62 1 0 LAYER 2 NUMEROS 62 3 0 LAYER 2 EJES 62 5 0 LAYER 2 BORDE 62 6 0 LAYER 2 ARBOLES 62 2
0 ENDTAB 0 ENDSEC 0 SECTION 2 BLOCKS 0 BLOCK 8 0 2 PINO 10 0 20 0
0 CIRCLE 8 0 62 0 10 0 20 0 40 0.5 0 LINE 8 0 62 0 10 -0.5 20 0 11 0.5 21 0
0 LINE 8 0 62 0 10 0 20 -0.5 11 0 21 0.5 0 ENDBLK 0 ENDSEC
PAIRS
  cat "$drawing"
} >"$tables"
echo "with a layer table, \$PDMODE and a block for its references:"
CORVANE_BENCH_DXF=$tables "$build/bench/corvane_picture_bench" \
  --benchmark_filter='OpenToFirstPicture|ReadAndIndex|RepaintAfterZoomAndPan/(0|8)$'
