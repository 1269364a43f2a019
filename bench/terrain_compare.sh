#!/usr/bin/env bash
# The terrain's surface and contours against GDAL's raster route on the same points: gdal_grid -a linear
# (a Delaunay triangulation interpolated linearly, without breaklines) at 1 m cells, then gdal_contour
# every metre. Ours keeps 2 000 breakline vertices for each 100 000 points besides.
#   bench/terrain_compare.sh [build] [points...]     (points: 100000 1000000 unless given)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(100000 1000000)
. bench/timing.sh
bench=$build/bench/corvane_terrain_bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/points.vrt" <<VRT
<OGRVRTDataSource>
  <OGRVRTLayer name="points">
    <SrcDataSource>$work/points.csv</SrcDataSource>
    <GeometryType>wkbPoint25D</GeometryType>
    <GeometryField encoding="PointFromColumns" x="x" y="y" z="z"/>
  </OGRVRTLayer>
</OGRVRTDataSource>
VRT

## The mean time of our surface, contours and labels for `points`, in seconds.
ours_seconds() {
  "$bench" --benchmark_filter="^SurfaceAndContours/$1/" --benchmark_format=csv 2>/dev/null |
    awk -F, '/^"SurfaceAndContours/ { printf "%.3f", $3 / 1000 }'
}

printf '%-9s %-26s %-22s %-22s %s\n' points "ours: surface+contours" "gdal_grid (1 m)" gdal_contour "ratio"
for n in "${counts[@]}"; do
  side=$("$bench" --write-points "$work/points.csv" "$n")
  cells=$(awk -v s="$side" 'BEGIN { printf "%d", s + 0.999 }')
  grid=(gdal_grid -q -a linear -zfield z -txe 436000 $((436000 + cells)) -tye 4471000 $((4471000 + cells))
    -outsize "$cells" "$cells" -ot Float32 -l points "$work/points.vrt" "$work/grid.tif")
  contour=(gdal_contour -q -f GPKG -i 1 -a elev "$work/grid.tif" "$work/contours.gpkg")
  ours=$(ours_seconds "$n")
  ours_kib=$(peak_kib "$bench" --benchmark_filter="^SurfaceAndContours/$n/" --benchmark_min_time=0)
  grid_s=$(best_of 1 "${grid[@]}")
  grid_kib=$(peak_kib "${grid[@]}")
  rm -f "$work/contours.gpkg"
  contour_s=$(best_of 1 "${contour[@]}")
  ratio=$(awk -v o="$ours" -v g="$grid_s" -v c="$contour_s" 'BEGIN { printf "%.1f", (g + c) / o }')
  printf '%-9s %-26s %-22s %-22s %s x\n' "$n" "$ours s, $((ours_kib / 1024)) MB" \
    "$grid_s s, $((grid_kib / 1024)) MB" "$contour_s s" "$ratio"
done
