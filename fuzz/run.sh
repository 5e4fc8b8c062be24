#!/usr/bin/env bash
# fuzz/run.sh BUILD SECONDS: runs every fuzz target of the clang build BUILD
# for SECONDS on its seed corpus (the seeds, the programs' own artwork and the
# inputs of earlier finds), all targets at once, and prints each target's rate
# (inputs run per second). Fails on the first find; the input that failed is
# left in BUILD/fuzz/finds/.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
seconds=${2:-5}
work="$build/fuzz/work"
rm -rf "$work"
mkdir -p "$work" "$build/fuzz/finds"
"$build/fuzz/fuzz_seeds" "$PWD" "$work/seeds"
art="$build/resources/art"
mkdir -p "$work/seeds/dib_fuzz" "$work/seeds/ico_fuzz" "$work/seeds/avi_fuzz"
cp "$art"/*.bmp "$work/seeds/dib_fuzz/" 2>/dev/null || true
cp "$art"/*.ico "$work/seeds/ico_fuzz/" 2>/dev/null || true
cp "$art"/*.avi "$work/seeds/avi_fuzz/" 2>/dev/null || true
mkdir -p "$work/seeds/wav_fuzz"
cp "$art"/*.wav "$work/seeds/wav_fuzz/" 2>/dev/null || true
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
pids=()
names=()
for target in "$build"/fuzz/*_fuzz; do
  name=$(basename "$target")
  corpus="$work/corpus/$name"
  mkdir -p "$corpus"
  dirs=("$corpus")
  [ -d "$work/seeds/$name" ] && dirs+=("$work/seeds/$name")
  [ -d "fuzz/finds/$name" ] && dirs+=("fuzz/finds/$name")
  "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/fuzz/finds/$name-" "${dirs[@]}" >"$work/$name.log" 2>&1 &
  pids+=($!)
  names+=("$name")
done
failed=0
for i in "${!pids[@]}"; do
  name=${names[$i]}
  if ! wait "${pids[$i]}"; then
    echo "fuzz: $name found a failing input (log: $work/$name.log)" >&2
    tail -30 "$work/$name.log" >&2
    failed=1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$name.log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/$name.log" | tail -1)
  printf 'fuzz: %-24s %8s execs/s %10s inputs\n' "$name" "${rate:-?}" "${runs:-?}"
done
[ "$failed" = 0 ] && echo "fuzz: ${#names[@]} targets ran ${seconds} s each without a find"
exit "$failed"
