#!/usr/bin/env bash
# Installs the Debian 12 packages that Pellorin needs to build, test and run, when any is missing.
# Needs root (or sudo) only when something has to be installed.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git python3
  libsdl2-dev libpng-dev libjpeg-dev zlib1g-dev libfreetype-dev libxml2-dev libvorbisidec-dev
  libboost-filesystem-dev
  libgtest-dev libgmock-dev libbenchmark-dev libpixman-1-dev xvfb xdotool imagemagick
  fonts-ocr-a fonts-dejavu-core
  librsvg2-bin sox libsox-fmt-all vorbis-tools
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#packages[@]} packages are installed"
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "setup: missing packages (${missing[*]}) and no root to install them" >&2; exit 1; }
  sudo="sudo"
fi
echo "setup: running: apt-get update"
$sudo apt-get update -q
echo "setup: running: apt-get install -y ${missing[*]}"
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
