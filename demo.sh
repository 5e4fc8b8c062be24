#!/usr/bin/env bash
# Builds the programs and a demo classroom, then starts the student's program
# velan on it: the demo course of demo/ in the program folder C:\VELAN, a free
# workplace S:\NET\CLASS1\W1 as the installer and the teacher's program leave
# it. Extra arguments go to velan (--headless, --events FILE).
set -euo pipefail
cd "$(dirname "$0")"
tools/packages.sh
build=${VELAN_DEMO_BUILD:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELAN_TESTS=OFF -DVELAN_BENCH=OFF
cmake --build "$build" -j"$(nproc)"
tree="$PWD/$build/demo/classroom"
rm -rf "$tree"
program="$tree/c/VELAN"
"$build/tools/coursebuild/coursebuild" demo/demo.src "$program/DEMO"
"$build/tools/demoart/demoart" "$program/DEMO/data"
cp "$build/resources/art/search.avi" "$program/"
"$build/tools/mkworkplace/mkworkplace" "$tree/s/NET/CLASS1/W1" "$program" "$tree/c/WINDOWS" \
  'S:\NET\CLASS1\W1\' 'Сохранение документа:DEMO'
printf 'C: %s fixed\nS: %s remote\n' "$tree/c" "$tree/s" > "$tree/drives"
velan="$PWD/$build/shell/velan"
# velan runs in its program folder: an events file named from here is made absolute.
args=()
while [ $# -gt 0 ]; do
  if [ "$1" = --events ] && [ $# -gt 1 ]; then
    args+=(--events "$(realpath "$2")")
    shift 2
  else
    args+=("$1")
    shift
  fi
done
cd "$program"
VELAN_DRIVES="$tree/drives" VELAN_WINDOWS_FOLDER="$tree/c/WINDOWS" exec "$velan" "${args[@]}"
