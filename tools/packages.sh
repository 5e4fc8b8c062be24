#!/usr/bin/env bash
# Installs, in one apt-get call, the Debian packages that building, running and
# testing the project need, when any of them is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libfreetype-dev libfontconfig-dev libicu-dev libpng-dev zlib1g-dev
  fonts-liberation2 xvfb xauth openbox libx11-dev libxfixes-dev libxtst-dev xdotool x11-xkb-utils
  libgtest-dev libgmock-dev libbenchmark-dev
  python3 desktop-file-utils
  clang libclang-rt-14-dev
  gdk-pixbuf-tests libsdl2-tests libsdl2-image-tests
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
