#!/usr/bin/env bash
# Builds the programs and runs the demo in a window.
set -euo pipefail
cd "$(dirname "$0")"
tools/packages.sh
build=${VELAN_DEMO_BUILD:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELAN_TESTS=OFF -DVELAN_BENCH=OFF
cmake --build "$build" -j"$(nproc)"
exec "$build/shell/velan" "$@"
