#!/usr/bin/env bash
# Starts the desktop shortcut «Велан» that setup made on a stand-in computer
# of try.sh as a desktop starts it: its Exec in its Path, in an environment of
# only the session's (the stand-in student's HOME, DISPLAY, XAUTHORITY, the
# XDG_ runtime folder for sound), so velan finds its drive table and Windows
# folder by itself. The arguments after FOLDER (velan's --headless, --events
# FILE) go after the shortcut's own.
#   demo/installer/launch.sh FOLDER [ARGUMENT...]
set -euo pipefail
usage="usage: $(basename "$0") FOLDER [ARGUMENT...]"
for a in "$@"; do
  case "$a" in --help|-h) echo "$usage"; exit 0 ;; esac
done
case "${1:-}" in
  "") echo "$usage" >&2; exit 2 ;;
  -*) echo "$0: unknown option $1" >&2; echo "$usage" >&2; exit 2 ;;
esac
home=$(cd "$1/c" && pwd)
shift
# The display's key stays the user's own when the home is the stand-in's.
if [ -z "${XAUTHORITY:-}" ] && [ -f "${HOME:-}/.Xauthority" ]; then XAUTHORITY="$HOME/.Xauthority"; fi
entry="$home/Desktop/Велан.desktop"
[ -f "$entry" ] || { echo "$0: no shortcut $entry: is this a folder that try.sh installed?" >&2; exit 1; }
# The entry's Path and its Exec split as a desktop splits it (quotes with
# \" \` \$ \\ inside, %% for %), one argument a line.
mapfile -t exec < <(python3 - "$entry" <<'END'
import shlex, sys
keys = {}
group = None
for line in open(sys.argv[1], encoding="utf-8").read().splitlines():
    if line.startswith("["):
        group = line
    elif group == "[Desktop Entry]" and "=" in line:
        k, v = line.split("=", 1)
        out, i = "", 0
        while i < len(v):
            if v[i] == "\\" and i + 1 < len(v):
                i += 1
                out += {"s": " ", "n": "\n", "t": "\t", "r": "\r"}.get(v[i], v[i])
            else:
                out += v[i]
            i += 1
        keys[k] = out
print(keys.get("Path", ""))
for a in shlex.split(keys["Exec"].replace("%%", "%")):
    print(a)
END
)
[ ${#exec[@]} -ge 2 ] || { echo "$0: $entry has no Exec" >&2; exit 1; }
cd "${exec[0]}"
session=(HOME="$home")
for v in DISPLAY XAUTHORITY XDG_RUNTIME_DIR ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
  [ -n "${!v:-}" ] && session+=("$v=${!v}")
done
exec env -i "${session[@]}" "${exec[@]:1}" "$@"
