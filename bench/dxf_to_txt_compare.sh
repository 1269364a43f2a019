#!/usr/bin/env bash
# Times corvane-cli dxf2txt on the generated drawing of about 130 MB against `cat` to /dev/null
# (once, as the conversion reads it, and four times, the reads of the earlier four-pass listing) and
# `ogr2ogr -f CSV`, best of three runs each, and the peak memory of the conversion on the whole drawing
# and on one a tenth of its size.
# Usage: bench/dxf_to_txt_compare.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
drawing=$work/dibujo.dxf
"$build/bench/corvane_dxf_to_txt_bench" --write-dxf "$drawing"
"$build/bench/corvane_dxf_to_txt_bench" --write-dxf "$work/decimo.dxf" 10
. bench/timing.sh

cat_once() { cat "$drawing" >/dev/null; }
cat_four_times() { for _ in 1 2 3 4; do cat "$drawing" >/dev/null; done; }
convert() { rm -f "$work/listado.txt"; "$build/bin/corvane-cli" dxf2txt "$drawing" "$work/listado.txt" -f; }
ogr_csv() { rm -f "$work/ogr.csv"; ogr2ogr -f CSV "$work/ogr.csv" "$drawing" -lco GEOMETRY=AS_WKT; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", a / b }'; }

cat1_s=$(best_of 3 cat_once)
cat_s=$(best_of 3 cat_four_times)
corvane_s=$(best_of 3 convert)
ogr_s=$(best_of 3 ogr_csv)
echo "drawing: $(stat -c %s "$drawing") bytes, listing: $(stat -c %s "$work/listado.txt") bytes"
echo "cat x1:         $cat1_s s"
echo "cat x4:         $cat_s s"
echo "corvane dxf2txt: $corvane_s s  ($(ratio "$corvane_s" "$cat1_s") x cat x1, $(ratio "$corvane_s" "$cat_s") x cat x4; goal <= 4)"
echo "ogr2ogr -f CSV: $ogr_s s  (corvane $(ratio "$ogr_s" "$corvane_s") x faster; goal >= 20)"
echo "peak memory: $(peak_kib "$build/bin/corvane-cli" dxf2txt "$drawing" "$work/pico.txt" -f) KiB whole drawing, $(peak_kib "$build/bin/corvane-cli" dxf2txt "$work/decimo.dxf" "$work/pico.txt" -f) KiB a tenth of it"
