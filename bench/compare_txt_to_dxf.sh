#!/usr/bin/env bash
# The whole-file TXT to DXF benchmark against two yardsticks on the same machine: ogr2ogr writing as
# many points to a DXF file from a CSV file, and cp of the finished DXF file. Best of several runs each.
# Usage: bench/compare_txt_to_dxf.sh [build folder]
set -euo pipefail
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TMPDIR=$work
. "$(dirname "$0")/timing.sh"

# The benchmark writes the survey to $TMPDIR and converts it.
"$build/bench/corvane_txt_to_dxf_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
txt=$work/corvane-bench-survey.txt
dxf=$work/corvane-bench-survey.dxf
rows=$(grep -cv '^\[\|^EJE\|^ARBOLADO' "$txt" | tr -d '\r')

awk -v n="$rows" 'BEGIN { print "id,x,y,z"; for (i = 0; i < n; i++)
  printf "%d,%.3f,%.3f,%.3f\n", i, 345000 + (i % 1000) * 1.25, 4567000 + int(i / 1000) * 1.5, 100 + (i % 97) * 0.125 }' \
  > "$work/points.csv"

corvane=$(best_of 5 "$build/bin/corvane-cli" txt2dxf "$txt" "$work/salida.dxf" -f)
copy=$(best_of 5 cp "$dxf" "$work/copia.dxf")
ogr_points() {
  rm -f "$work/ogr.dxf"
  ogr2ogr -f DXF "$work/ogr.dxf" "$work/points.csv" -oo X_POSSIBLE_NAMES=x -oo Y_POSSIBLE_NAMES=y -oo Z_POSSIBLE_NAMES=z
  test -s "$work/ogr.dxf"
}
ogr=$(best_of 3 ogr_points)

echo "TXT $(stat -c %s "$txt") bytes, $rows rows; DXF $(stat -c %s "$dxf") bytes"
echo "corvane-cli txt2dxf: $corvane s"
echo "cp of the DXF file:  $copy s ($(echo "scale=1; $corvane / $copy" | bc) times less than corvane-cli)"
echo "ogr2ogr -f DXF of $rows points: $ogr s ($(echo "scale=1; $ogr / $corvane" | bc) times more than corvane-cli)"
