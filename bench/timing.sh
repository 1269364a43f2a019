# Sourced by the comparison scripts: the timing and memory measures they share.

## The least elapsed time, in seconds with three decimals, of RUNS runs of the command after it.
best_of() {
  local runs=$1 best=
  shift
  for _ in $(seq "$runs"); do
    local start end took
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s.%N)
    took=$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')
    if [ -z "$best" ] || awk -v t="$took" -v b="$best" 'BEGIN { exit !(t < b) }'; then best=$took; fi
  done
  printf '%.3f' "$best"
}

## The peak resident memory of the command, in KiB.
peak_kib() {
  if [ -x /usr/bin/time ]; then
    /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1
  else
    echo "? (needs /usr/bin/time)"
  fi
}
