#!/usr/bin/env bash
# Both conversions against their yardsticks, side by side in one run: TXT to DXF of the whole survey
# against `cp` of its DXF to a new file followed by `sync` of the copy, as the conversion sends its output
# to disk (and over the copy of the run before, as the conversion over its own output of the run before),
# DXF to TXT of the whole drawing against four `cat`s of it plus `cp` and `sync` of a file of the
# listing's size, and `ogr2ogr -f CSV`, the sample surveys and their drawings against `cp` of the same file, and the peak
# memory and time of both conversions at 1, 4 and 8 times the benchmark files, and a "[PUNTO1]" row of 1 GB
# against `cat` of it from the page cache. Medians of interleaved
# runs, each after a sync, so that none pays for the writing back of the one before. OLD=path/to/corvane-cli
# runs an earlier binary in turn with this one.
# Usage: [OLD=...] bench/goals_compare.sh [build folder]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
new=$build/bin/corvane-cli
old=${OLD:-}
runs=${RUNS:-9}
small_runs=${SMALL_RUNS:-200}
data=$(cd "$(dirname "$0")/../data" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

seconds() { local s e; sync; s=$(date +%s%N); "$@" >/dev/null 2>&1; e=$(date +%s%N); echo "($e - $s) / 1000000000" | bc -l; }
median() { sort -g | awk '{ v[NR] = $1 } END { printf "%.4f", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { printf '%.2f' "$(echo "$1 / $2" | bc -l)"; }
cat_four_times() { for _ in 1 2 3 4; do cat drawing1.dxf >/dev/null; done; }
copy_and_sync() { cp "$1" "$2" && sync "$2"; }
cat_four_times_and_sync() { cat_four_times && copy_and_sync listado_previo copia_listado; }
# Seconds of a command that writes the new file $1: the output of the run before is removed first, outside
# the time, as freeing a large file is the file system's work and not the command's.
to_new_file() { rm -f "$1"; shift; seconds "$@"; }
peak_kb() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }

TMPDIR=$work "$build/bench/corvane_txt_to_dxf_bench" --benchmark_filter=SurveyLargeSurvey >/dev/null
mv corvane-bench-survey.txt survey1.txt
rm -f corvane-bench-survey.dxf
"$build/bench/corvane_dxf_to_txt_bench" --write-dxf drawing1.dxf >/dev/null
"$new" txt2dxf survey1.txt survey1.dxf -f >/dev/null
"$new" dxf2txt drawing1.dxf listado_previo -f >/dev/null

programs=(new)
[ -n "$old" ] && programs=(old new)
declare -A cli=([new]=$new [old]=$old)

echo "== Whole files, median of $runs interleaved runs (s)"
cp survey1.dxf copia_previa
declare -A t m
for _ in $(seq "$runs"); do
  for p in "${programs[@]}"; do
    t[txt_$p]+="$(to_new_file nuevo.dxf "${cli[$p]}" txt2dxf survey1.txt nuevo.dxf -f) "
    t[txtr_$p]+="$(seconds "${cli[$p]}" txt2dxf survey1.txt salida.dxf -f) "
    t[dxf_$p]+="$(seconds "${cli[$p]}" dxf2txt drawing1.dxf listado.txt -f) "
    t[dxfn_$p]+="$(to_new_file nuevo.txt "${cli[$p]}" dxf2txt drawing1.dxf nuevo.txt -f) "
  done
  t[cp]+="$(to_new_file copia copy_and_sync survey1.dxf copia) "
  t[cpr]+="$(seconds copy_and_sync survey1.dxf copia_previa) "
  t[cat4]+="$(to_new_file copia_listado cat_four_times_and_sync) "
done
for k in "${!t[@]}"; do m[$k]=$(echo "${t[$k]}" | tr ' ' '\n' | grep . | median); done
for p in "${programs[@]}"; do
  echo "txt2dxf ($p): ${m[txt_$p]} s, $(ratio "${m[txt_$p]}" "${m[cp]}") x cp+sync of its DXF (goal <= 1.5)"
  echo "txt2dxf over the DXF of its run before ($p): ${m[txtr_$p]} s, $(ratio "${m[txtr_$p]}" "${m[cp]}") x cp+sync, $(ratio "${m[txtr_$p]}" "${m[cpr]}") x cp+sync over the copy of its run before"
  echo "dxf2txt to a new file ($p): ${m[dxfn_$p]} s, $(ratio "${m[dxfn_$p]}" "${m[cat4]}") x four cats + cp+sync of the listing (goal <= 1.2)"
  echo "dxf2txt over the listing of its run before ($p): ${m[dxf_$p]} s, $(ratio "${m[dxf_$p]}" "${m[cat4]}") x four cats + cp+sync of the listing"
done
echo "cp+sync of the DXF to a new file: ${m[cp]} s, over the copy of its run before: ${m[cpr]} s; four cats of the drawing + cp+sync of the listing: ${m[cat4]} s"
if command -v ogr2ogr >/dev/null && [ -z "${NO_OGR:-}" ]; then
  ogr=$(seconds ogr2ogr -f CSV ogr.csv drawing1.dxf -lco GEOMETRY=AS_WKT)
  echo "ogr2ogr -f CSV: $(printf '%.3f' "$ogr") s, $(ratio "$ogr" "${m[dxfn_new]}") x the new dxf2txt (goal >= 50)"
fi

echo "== Sample files, start to exit, median of 5 rounds of $small_runs runs (ms), against cp+sync of the same file"
cp "$data/MUESTRA1.TXT" "$data/MUESTRA2.TXT" .
"$new" txt2dxf MUESTRA1.TXT MUESTRA1.DXF -f >/dev/null
"$new" txt2dxf MUESTRA2.TXT MUESTRA2.DXF -f >/dev/null
per_run_ms() { local s e; s=$(date +%s%N); for _ in $(seq "$small_runs"); do rm -f copia; "$@" >/dev/null 2>&1; done; e=$(date +%s%N); echo "($e - $s) / $small_runs / 1000000" | bc -l; }
for f in MUESTRA1.TXT MUESTRA2.TXT MUESTRA1.DXF MUESTRA2.DXF; do
  case $f in *.TXT) dir=txt2dxf ;; *) dir=dxf2txt ;; esac
  declare -A s=()
  for _ in 1 2 3 4 5; do
    s[cp]+="$(per_run_ms copy_and_sync "$f" copia) "
    for p in "${programs[@]}"; do s[$p]+="$(per_run_ms "${cli[$p]}" "$dir" "$f" copia -f) "; done
  done
  line="$dir $f: cp+sync $(echo "${s[cp]}" | tr ' ' '\n' | grep . | median)"
  for p in "${programs[@]}"; do line+=", $p $(echo "${s[$p]}" | tr ' ' '\n' | grep . | median)"; done
  echo "$line"
done

echo "== Peak memory and time at 1, 4 and 8 times the files (one run each)"
n=$(wc -l <drawing1.dxf)
sed -n "5,$((n - 4))p" drawing1.dxf >entities
for k in 4 8; do
  for _ in $(seq "$k"); do cat survey1.txt; done >survey$k.txt
  { head -4 drawing1.dxf; for _ in $(seq "$k"); do cat entities; done; tail -4 drawing1.dxf; } >drawing$k.dxf
done
rm -f entities
for k in 1 4 8; do
  for p in "${programs[@]}"; do
    a=$(seconds "${cli[$p]}" txt2dxf survey$k.txt salida.dxf -f); am=$(peak_kb "${cli[$p]}" txt2dxf survey$k.txt salida.dxf -f)
    b=$(seconds "${cli[$p]}" dxf2txt drawing$k.dxf listado.txt -f); bm=$(peak_kb "${cli[$p]}" dxf2txt drawing$k.dxf listado.txt -f)
    echo "${k}x ($p): txt2dxf $(printf '%.3f' "$a") s, $am KB peak; dxf2txt $(printf '%.3f' "$b") s, $bm KB peak"
  done
done

echo "== A \"[PUNTO1]\" row of 1 GB (\"1\", blanks, \" 1 2 3\"), median of 3 interleaved runs, against cat of it"
{ printf '[PUNTO1]\r\n1'; head -c $((1 << 30)) /dev/zero | tr '\0' ' '; printf ' 1 2 3\r\n[FIN]\r\n'; } >row.txt
cat row.txt >/dev/null
declare -A r=()
for _ in 1 2 3; do
  r[cat]+="$(seconds cat row.txt) "
  for p in "${programs[@]}"; do r[$p]+="$(to_new_file row.dxf "${cli[$p]}" txt2dxf row.txt row.dxf -f) "; done
done
row_cat=$(echo "${r[cat]}" | tr ' ' '\n' | grep . | median)
for p in "${programs[@]}"; do
  t_row=$(echo "${r[$p]}" | tr ' ' '\n' | grep . | median)
  echo "txt2dxf of the row ($p): $t_row s, $(ratio "$t_row" "$row_cat") x cat (goal <= 2), $(peak_kb "${cli[$p]}" txt2dxf row.txt row.dxf -f) KB peak"
done
echo "cat of the row: $row_cat s"
rm -f row.txt row.dxf
