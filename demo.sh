#!/usr/bin/env bash
# Builds the programs and the demo course, then plays the course in a window
# with the course player (until the shell can start it). Extra arguments go to
# courseplay (--headless, --events FILE, --student NAME).
set -euo pipefail
cd "$(dirname "$0")"
tools/packages.sh
build=${VELAN_DEMO_BUILD:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELAN_TESTS=OFF -DVELAN_BENCH=OFF
cmake --build "$build" -j"$(nproc)"
course="$build/demo/DEMO"
rm -rf "$course"
"$build/tools/coursebuild/coursebuild" demo/demo.src "$course"
"$build/tools/demoart/demoart" "$course/data"
exec "$build/tools/courseplay/courseplay" "$@" "$course"
