#!/usr/bin/env bash
# Installs with apt-get whatever the build, the game and the tests need and is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config g++ clang libclang-rt-14-dev clang-format
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libfontconfig-dev libfreetype-dev libx11-dev libpugixml-dev zlib1g-dev gettext
  fonts-monapo fonts-ipafont-gothic
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool wmctrl imagemagick x11-utils libxfixes3 openbox xfwm4 dbus-bin dbus-daemon espeak-ng sox
  dpkg-dev desktop-file-utils appstream python3 gdb
  debhelper lintian blhc man-db
)
if [ "${1:-}" = "--game-only" ]; then
  packages=(
    build-essential cmake pkg-config g++
    libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libfontconfig-dev libfreetype-dev libx11-dev libpugixml-dev zlib1g-dev gettext
    fonts-monapo fonts-ipafont-gothic
  )
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
