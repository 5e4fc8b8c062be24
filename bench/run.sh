#!/usr/bin/env bash
# Builds the benchmarks in Release and runs each one.
#   bench/run.sh [BUILD_DIR] [BENCHMARK_FILTER]
set -euo pipefail
cd "$(dirname "$0")/.."
tools/packages.sh
build=${1:-build-bench}
filter=${2:-.}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELAN_TESTS=OFF -DVELAN_BENCH=ON "${launcher[@]}"
cmake --build "$build" -j"$(nproc)"
for bench in "$build"/bench/*_bench; do
  echo "== $(basename "$bench")"
  "$bench" --benchmark_filter="$filter"
done
