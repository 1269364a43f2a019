#!/usr/bin/env bash
# Fills CORPUS/<target>/ with the seeds of each fuzz target: the small seeds of fuzz/seeds, the test
# fixtures, the bundled samples and the minimised corpus of fuzz/corpus. A TXT seed is written once per
# settings variant (its first byte).
# Files are named by their content, so running it again adds nothing twice.
set -euo pipefail
cd "$(dirname "$0")/.."
corpus=${1:?usage: fuzz/make_seeds.sh CORPUS_DIR}
txt_variants=10
max_seed_bytes=65536

targets=(fields txt_to_dxf dxf_to_txt dxf_to_points drawing block_library mtext encoding ocs grid round_trip)
for target in "${targets[@]}"; do mkdir -p "$corpus/$target"; done

add_seed() {  # target, then the seed's bytes on stdin
  local tmp
  tmp=$(mktemp "$corpus/.seed.XXXXXX")
  cat >"$tmp"
  mv "$tmp" "$corpus/$1/$(sha1sum "$tmp" | cut -c1-40)"
}

small_files() {  # folder, name pattern
  [ -d "$1" ] || return 0
  find "$1" -type f -iname "$2" -size -"$max_seed_bytes"c | sort
}

# The seeds with codes carry their own settings byte and table of codes.
for seed in fuzz/seeds/txt_to_dxf_codes/*; do
  [ -f "$seed" ] && add_seed txt_to_dxf <"$seed"
done

# The named seeds of the whole conversions are taken below, with the fixtures.
for seed in fuzz/seeds/{fields,mtext,encoding,ocs,grid}/* fuzz/corpus/*/*; do
  if [ -f "$seed" ]; then
    target=${seed#fuzz/*/}
    add_seed "${target%%/*}" <"$seed"
  fi
done

txt_seeds=$( (small_files fuzz/seeds/txt_to_dxf '*.txt'; small_files tests/data '*.txt'; small_files data 'MUESTRA*.TXT'; small_files data 'CAMPO.TXT') )
for seed in $txt_seeds; do
  for ((variant = 0; variant < txt_variants; variant++)); do
    { printf "\\x$(printf %02x "$variant")"; cat "$seed"; } | add_seed txt_to_dxf
  done
  # The other column words, each with another settings variant.
  for variant in 11 22 33 44 55; do
    { printf "\\x$(printf %02x "$variant")"; cat "$seed"; } | add_seed txt_to_dxf
  done
  for variant in 0 1; do  # labels off and on
    { printf "\\x$(printf %02x "$variant")"; cat "$seed"; } | add_seed round_trip
  done
done

dxf_seeds=$( (small_files fuzz/seeds/dxf_to_txt '*.dxf'; small_files tests/data '*.dxf') )
for seed in $dxf_seeds; do
  add_seed dxf_to_txt <"$seed"
  add_seed dxf_to_points <"$seed"
  add_seed drawing <"$seed"
  add_seed block_library <"$seed"
done
for seed in $(small_files data '*.DXF'); do add_seed block_library <"$seed"; done
