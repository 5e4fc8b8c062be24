#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs all tests.
set -euo pipefail
cd "$(dirname "$0")"
tools/packages.sh
build=${VELAN_TEST_BUILD:-build-test}
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELAN_SANITIZE=ON -DVELAN_WERROR=ON "${launcher[@]}"
# Several builds may share the machine: hold new jobs back while it is loaded.
cmake --build "$build" -j"$(nproc)" -- -l"$(nproc)"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
xvfb-run -a -s "-screen 0 1024x768x24" ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 600
# The fuzz targets, built with clang when it is there, each run for a few
# seconds on its seed corpus.
if command -v clang++ >/dev/null; then
  fuzz_build=${VELAN_FUZZ_BUILD:-build-fuzz}
  CC=clang CXX=clang++ cmake -S . -B "$fuzz_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELAN_FUZZ=ON -DVELAN_TESTS=OFF -DVELAN_BENCH=OFF "${launcher[@]}"
  cmake --build "$fuzz_build" --target fuzz_all -j"$(nproc)" -- -l"$(nproc)"
  fuzz/run.sh "$fuzz_build" "${VELAN_FUZZ_SECONDS:-5}"
fi
