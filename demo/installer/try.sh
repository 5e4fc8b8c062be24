#!/usr/bin/env bash
# Tries the installer on this computer without touching anything outside
# FOLDER: writes a small distribution as a server drive S:, a stand-in C:
# drive with its Windows folder, the drive table, and runs setup from the
# SETUP folder twice, headless, with the event files beside this script:
# a teacher install (which makes the class on the server), then a courses
# install. The desktop and menu entries go to FOLDER's desktop, data and config.
# When an install does not finish, the script ends with code 1 after the
# installer's message boxes; FOLDER/setup-teacher.log and setup-courses.log
# keep what setup printed.
#   demo/installer/try.sh BUILD FOLDER [COURSE_FOLDER TITLE DESCRIPTION [PROGRAM_FILE...]]
# BUILD is a build folder of the project (build, build-test); FOLDER must be
# new or empty. The distribution's velan.exe is BUILD's velan. Without a
# course the distribution holds mkdist's three stand-in courses; with one,
# that built course (demo.sh gives the demo course) and the program files
# beside velan.exe. mkdist refuses a course folder without the script of its
# own name and a title of more than 31 characters, and notes a course without
# ":descript" lines for the chooser.
set -euo pipefail
usage="usage: $(basename "$0") BUILD FOLDER [COURSE_FOLDER TITLE DESCRIPTION [PROGRAM_FILE...]]"
for a in "$@"; do
  case "$a" in --help|-h) echo "$usage"; exit 0 ;; esac
done
# A title or a description may begin with "-"; the build folder never does.
case "${1:-}" in -?*) echo "$0: unknown option $1" >&2; echo "$usage" >&2; exit 2 ;; esac
if [ $# -ne 2 ] && [ $# -lt 5 ]; then
  echo "$usage" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
mkdir -p "$2"
try=$(cd "$2" && pwd)
if [ -n "$(ls -A "$try")" ]; then
  echo "$0: $try is not empty" >&2
  exit 2
fi
shift 2

"$build/tools/mkdist/mkdist" --velan "$build/shell/velan" "$try/server/NET" "$@"
mkdir -p "$try/c"
printf 'C: %s/c fixed\nS: %s/server remote\n' "$try" "$try" > "$try/drives"
export VELAN_DRIVES="$try/drives"
export VELAN_WINDOWS_FOLDER="$try/c/WINDOWS"
export XDG_DATA_HOME="$try/data" XDG_CONFIG_HOME="$try/config" XDG_DESKTOP_DIR="$try/desktop"

cd "$try/server/NET/SETUP"
# setup reports a failed install in a message box and still ends with code 0;
# the box of the finished install is what tells them apart.
for run in teacher courses; do
  echo "== setup --headless --events $here/$run.events"
  log="$try/setup-$run.log"
  status=0
  "$build/setup/setup" --headless --events "$here/$run.events" 2>&1 | tee "$log" || status=$?
  if [ "$status" -ne 0 ] || ! grep -q 'завершена успешно$' "$log"; then
    echo "$0: the $run install failed (setup's exit code $status); what the installer said:" >&2
    grep '^\[message box\]' "$log" >&2 || echo "(no message)" >&2
    exit 1
  fi
done
cd "$try"
echo "== what the two installs wrote under $try"
find c server/NET/CLASS1 desktop data config -type f | LC_ALL=C sort
