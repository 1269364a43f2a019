#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer, UndefinedBehaviorSanitizer) into build-fuzz/
# and runs each, side by side, for the given number of seconds (default 60) on its corpus, reporting the
# executions of each. Every target works in memory only.
# CORVANE_FUZZ_FORKS=N runs N fuzzing processes per target instead of one.
# Fails when a target finds a crash, a hang, a leak or undefined behaviour; what it found is kept in
# build-fuzz/artifacts/ and its log in build-fuzz/logs/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build_dir=${CORVANE_FUZZ_BUILD_DIR:-build-fuzz}
targets=(fields txt_to_dxf dxf_to_txt round_trip drawing mtext encoding ocs grid)
forks=${CORVANE_FUZZ_FORKS:-1}
fork_option=()
[ "$forks" -gt 1 ] && fork_option=(-fork="$forks")

CC=clang CXX=clang++ cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANE_BUILD_FUZZ=ON \
  -DCORVANE_BUILD_GUI=OFF -DCORVANE_BUILD_TESTS=OFF -DCORVANE_BUILD_BENCH=OFF >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)" --target "${targets[@]/#/fuzz_}"
fuzz/make_seeds.sh "$build_dir/corpus"
mkdir -p "$build_dir/artifacts" "$build_dir/logs"

declare -A pids
for target in "${targets[@]}"; do
  case $target in
    fields | mtext | encoding) max_len=1024 ;;
    ocs | grid) max_len=64 ;;
    *) max_len=16384 ;;
  esac
  "$build_dir/fuzz/fuzz_$target" "${fork_option[@]}" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
    -max_len="$max_len" -print_final_stats=1 -artifact_prefix="$build_dir/artifacts/$target-" \
    "$build_dir/corpus/$target" >"$build_dir/logs/$target.log" 2>&1 &
  pids[$target]=$!
done

failed=0
total=0
echo "Fuzzing, ${seconds} s per target:"
for target in "${targets[@]}"; do
  status=0
  wait "${pids[$target]}" || status=$?
  log="$build_dir/logs/$target.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  # With forks the figure is the one of the last progress line, "#N: cov: ...".
  [ -n "$runs" ] || runs=$(sed -n 's/^#\([0-9]*\):.*/\1/p' "$log" | tail -1)
  runs=${runs:-0}
  total=$((total + runs))
  corpus_size=$(find "$build_dir/corpus/$target" -type f | wc -l)
  if [ "$status" -eq 0 ]; then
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
