#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer, UndefinedBehaviorSanitizer) into build-fuzz/
# and runs each, side by side, for the given number of seconds (default 60) on its corpus, reporting the
# executions of each. Every target works in memory only.
#   CORVANE_FUZZ_TARGETS="txt_to_dxf grid"  the targets to run (default all)
#   CORVANE_FUZZ_FORKS=N, or "txt_to_dxf=3 grid=2"  fuzzing processes per target (default 1)
#   CORVANE_FUZZ_SANITIZERS=undefined  the sanitizers (default address,undefined; the long run leaves
#     AddressSanitizer out for speed and replays its corpus under both with CORVANE_FUZZ_REPLAY)
#   CORVANE_FUZZ_REPLAY=DIR  runs every input of DIR/<target>/ once instead of fuzzing
#   CORVANE_FUZZ_BUILD_DIR=DIR  the build folder (default build-fuzz); its corpus is DIR/corpus
# Fails when a target finds a crash, a hang, a leak or undefined behaviour; what it found is kept in
# build-fuzz/artifacts/ and its log in build-fuzz/logs/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build_dir=${CORVANE_FUZZ_BUILD_DIR:-build-fuzz}
read -r -a targets <<<"${CORVANE_FUZZ_TARGETS:-fields txt_to_dxf dxf_to_txt dxf_to_points round_trip drawing block_library mtext encoding ocs grid}"
sanitizers=${CORVANE_FUZZ_SANITIZERS:-address,undefined}
replay=${CORVANE_FUZZ_REPLAY:-}

forks_of() {  # target
  local entry
  for entry in ${CORVANE_FUZZ_FORKS:-1}; do
    case $entry in
      "$1"=*) echo "${entry#*=}"; return ;;
      *=*) ;;
      *) echo "$entry"; return ;;
    esac
  done
  echo 1
}

CC=clang CXX=clang++ cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANE_BUILD_FUZZ=ON \
  -DCORVANE_BUILD_GUI=OFF -DCORVANE_BUILD_TESTS=OFF -DCORVANE_BUILD_BENCH=OFF \
  -DCORVANE_FUZZ_SANITIZERS="$sanitizers" >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)" --target "${targets[@]/#/fuzz_}"
[ -n "$replay" ] || fuzz/make_seeds.sh "$build_dir/corpus"
mkdir -p "$build_dir/artifacts" "$build_dir/logs"

declare -A pids
for target in "${targets[@]}"; do
  case $target in
    fields | mtext | encoding) max_len=1024 ;;
    ocs | grid) max_len=64 ;;
    *) max_len=16384 ;;
  esac
  forks=$(forks_of "$target")
  if [ -n "$replay" ]; then
    run_options=(-runs=0 "$replay/$target")
  else
    # Inputs that run quickly are fuzzed more, so that a grid or a listing that happens to be huge does
    # not take the time of many small ones.
    run_options=(-max_total_time="$seconds" -entropic_scale_per_exec_time=1 "$build_dir/corpus/$target")
    [ "$forks" -gt 1 ] && run_options=(-fork="$forks" "${run_options[@]}")
  fi
  "$build_dir/fuzz/fuzz_$target" -timeout=30 -rss_limit_mb=2048 -max_len="$max_len" -print_final_stats=1 \
    -artifact_prefix="$build_dir/artifacts/$target-" "${run_options[@]}" >"$build_dir/logs/$target.log" 2>&1 &
  pids[$target]=$!
done

failed=0
total=0
if [ -n "$replay" ]; then echo "Replaying $replay under $sanitizers:"; else echo "Fuzzing, ${seconds} s per target:"; fi
for target in "${targets[@]}"; do
  status=0
  wait "${pids[$target]}" || status=$?
  log="$build_dir/logs/$target.log"
  # One process states its executions at the end; with forks that figure is the last job's, and the
  # whole run's is the last progress line, "#N: cov: ...". The larger of the two is the run's.
  runs=$( (sed -n 's/^stat::number_of_executed_units: *//p' "$log"; sed -n 's/^#\([0-9]*\):.*/\1/p' "$log") |
    sort -n | tail -1)
  runs=${runs:-0}
  total=$((total + runs))
  corpus_size=$(find "${replay:-$build_dir/corpus}/$target" -type f | wc -l)
  if [ "$status" -eq 0 ] && [ -n "$replay" ]; then
    printf '  fuzz_%-12s ok      %12s executions, corpus %s inputs\n' "$target" "$runs" "$corpus_size"
  elif [ "$status" -eq 0 ]; then
    printf '  fuzz_%-12s ok      %12s executions (%s a second), corpus %s inputs\n' "$target" "$runs" \
      "$((runs / seconds))" "$corpus_size"
  else
    failed=1
    printf '  fuzz_%-12s FAILED  %12s executions (exit %s); log %s\n' "$target" "$runs" "$status" "$log"
    grep -E 'ERROR: |FUZZ FAULT|runtime error|SUMMARY|Test unit written' "$log" | head -20 | sed 's/^/    /'
  fi
done
printf '  %-17s         %12s executions\n' total "$total"
exit "$failed"
