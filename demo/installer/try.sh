#!/usr/bin/env bash
# Tries the installer on this computer without touching anything outside
# FOLDER: writes a distribution as a server drive S: and a stand-in computer
# whose drive C: is its student's home folder, FOLDER/c, with the drive table
# where a launcher finds it (C:\.config\velan\drives), and runs setup from
# the SETUP folder twice, headless, with the event files beside this script
# and no setting of ours in its environment: a teacher install (which makes
# the class on the server), then a courses install. The Windows folder, the
# desktop shortcut and the menu group are the stand-in student's, under
# FOLDER/c; demo/installer/launch.sh starts the shortcut as a desktop does.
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

"$build/tools/mkdist/mkdist" --velan "$build/shell/velan" --setup "$build/setup/setup" "$try/server/NET" "$@"
home="$try/c"
mkdir -p "$home/.config/velan"
printf 'C: %s fixed\nS: %s/server remote\n' "$home" "$try" > "$home/.config/velan/drives"
printf 'XDG_DESKTOP_DIR="$HOME/Desktop"\n' > "$home/.config/user-dirs.dirs"
# The stand-in student's session: its home, and no setting of ours.
unset VELAN_DRIVES VELAN_WINDOWS_FOLDER VELAN_COMPUTER_NAME XDG_CONFIG_HOME XDG_DATA_HOME XDG_DESKTOP_DIR
export HOME="$home"

cd "$try/server/NET/SETUP"
# setup reports a failed install in a message box and still ends with code 0;
# the box of the finished install is what tells them apart.
for run in teacher courses; do
  echo "== setup --headless --events $here/$run.events"
  log="$try/setup-$run.log"
  status=0
  ./setup --headless --events "$here/$run.events" 2>&1 | tee "$log" || status=$?
  if [ "$status" -ne 0 ] || ! grep -q 'завершена успешно$' "$log"; then
    echo "$0: the $run install failed (setup's exit code $status); what the installer said:" >&2
    grep '^\[message box\]' "$log" >&2 || echo "(no message)" >&2
    exit 1
  fi
done
cd "$try"
echo "== what the two installs wrote under $try"
find c server/NET/CLASS1 -type f ! -path 'c/.cache/*' | LC_ALL=C sort
