#!/usr/bin/env bash
# Builds the programs, the demo course of demo/ and a demo classroom made by
# the installer itself, then starts the student's program velan on it:
#   ./demo.sh [--headless] [--events FILE] [other options of velan]
# The classroom lies under BUILD/demo/classroom: demo/installer/try.sh writes
# a distribution with the demo course as server drive S: and runs setup twice
# (the teacher module, then the course with the program for workplace 1 of
# class 1 into C:\Велан); only what the teacher's program makes, the
# workplace record j.dat and the grading level lv.ini, comes from mkworkplace
# and from here. velan is then started as the installed desktop shortcut
# starts it (demo/installer/launch.sh), with no setting of ours.
# --headless without --events plays demo/session.events and ends by naming
# the files the session left.
set -euo pipefail
cd "$(dirname "$0")"
tools/packages.sh
build=${VELAN_DEMO_BUILD:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELAN_TESTS=OFF -DVELAN_BENCH=OFF
cmake --build "$build" -j"$(nproc)"

headless=0
events=
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --headless) headless=1; args+=("$1"); shift ;;
    --events)
      [ $# -gt 1 ] || { echo "$0: --events needs a file" >&2; exit 2; }
      # velan runs in its program folder: the file is named from here.
      events=$(realpath "$2")
      shift 2 ;;
    *) args+=("$1"); shift ;;
  esac
done
if [ "$headless" = 1 ] && [ -z "$events" ]; then events="$PWD/demo/session.events"; fi
if [ -n "$events" ]; then args+=(--events "$events"); fi

root="$PWD/$build/demo"
rm -rf "$root"
mkdir -p "$root"
course="$root/course/DEMO"
"$build/tools/coursebuild/coursebuild" demo/demo.src "$course" > /dev/null
"$build/tools/demoart/demoart" "$course/data"
classroom="$root/classroom"
if ! demo/installer/try.sh "$build" "$classroom" "$course" "Документ" \
  "Текстовый редактор и таблица: заголовок, меню, сохранение, сумма" \
  "$build/resources/art/search.avi" > "$root/setup.log" 2>&1; then
  cat "$root/setup.log" >&2
  echo "$0: the installation failed (its log: $root/setup.log)" >&2
  exit 1
fi
workplace="$classroom/server/NET/CLASS1/W1"
"$build/tools/mkworkplace/mkworkplace" --record "$workplace"
# The class's grading level, which the teacher sets: without lv.ini every
# attestation gets the mark 1.
printf 1 > "$classroom/server/NET/CLASS1/lv.ini"

program="$classroom/c/Велан"
# velan as the desktop shortcut starts it, with no setting of ours.
if [ "$headless" = 0 ]; then exec demo/installer/launch.sh "$classroom" "${args[@]}"; fi
status=0
demo/installer/launch.sh "$classroom" "${args[@]}" || status=$?
echo "== the files of the session (velan's exit code $status)"
echo "answer log:             $program/DEMO/answers.txt"
echo "                        (one line per step of the attestation: frame, line, clicks, point, key, keys,"
echo "                        menu, time; each run starts a new log, so the lesson's steps are gone)"
for f in examen.mst errors.mst; do
  if [ -s "$program/DEMO/$f" ]; then
    case $f in
      examen.mst) what="attestation result:"
        note="(the student, the score in per cent, a line per question, <stop>)" ;;
      errors.mst) what="wrong answers:"
        note="(the screen of each wrong answer, for «Просмотр ошибок»)" ;;
    esac
    printf '%-23s %s\n%-23s %s\n' "$what" "$program/DEMO/$f" "" "$note"
  fi
done
echo "workplace record:       $workplace/j.dat"
echo "                        (the student, the courses allowed, the attempts; the session entries with the mark)"
exit "$status"
