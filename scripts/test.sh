#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the normal build, then the core and its tests
# under AddressSanitizer and UndefinedBehaviorSanitizer, then under ThreadSanitizer (the conversions run
# on several threads), then each fuzz target for 20 seconds.
# Stops at the first phase that fails; the closing summaries of every phase run are repeated at the end.
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests || exit 1

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
jobs=$(nproc)

run_phase() {  # name, command...
  local name=$1
  shift
  echo "==== $name"
  "$@" 2>&1 | tee "$logs/$name.log"
}

normal_tests() {
  scripts/build.sh build -DCORVANE_BUILD_TESTS=ON -DCORVANE_BUILD_BENCH=ON &&
    ctest --test-dir build --output-on-failure --parallel "$jobs"
}

sanitizer_tests() {
  scripts/build.sh build-asan -DCORVANE_SANITIZE=ON -DCORVANE_BUILD_GUI=OFF -DCORVANE_BUILD_BENCH=OFF &&
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
      ctest --test-dir build-asan --output-on-failure --parallel "$jobs"
}

thread_sanitizer_tests() {
  scripts/build.sh build-tsan -DCORVANE_SANITIZE_THREADS=ON -DCORVANE_BUILD_GUI=OFF -DCORVANE_BUILD_BENCH=OFF &&
    TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build-tsan --output-on-failure --parallel "$jobs"
}

fuzz_targets() { fuzz/run.sh 20; }

run_phase tests normal_tests && run_phase sanitizer-tests sanitizer_tests &&
  run_phase thread-sanitizer-tests thread_sanitizer_tests && run_phase fuzz fuzz_targets
result=$?

echo "==== Summary"
for name in tests sanitizer-tests thread-sanitizer-tests; do
  [ -f "$logs/$name.log" ] || continue
  echo "$name:"
  grep -E '^[0-9]+% tests passed|^Total Test time|^The following tests FAILED|^[[:space:]]+[0-9]+ - ' \
    "$logs/$name.log" | sed 's/^/  /'
done
if [ -f "$logs/fuzz.log" ]; then
  echo "fuzz:"
  sed -n '/^Fuzzing, /,$p' "$logs/fuzz.log" | sed 's/^/  /'
fi
exit "$result"
