#!/usr/bin/env bash
# Installs the Debian packages that the build, the program and the tests
# need, when any is missing.  Quiet and quick when everything is there.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libpng-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  console-data console-setup-linux   # ROM fonts are made from their console fonts
  hershey-fonts-data                 # stroked fonts are made from these
  libvterm-dev                       # the shell's pseudo-terminal screen
  clang libclang-rt-14-dev           # libFuzzer fuzz targets
  xvfb xauth xdotool x11-xkb-utils x11-utils imagemagick   # tests of the real window
  desktop-file-utils                 # the desktop file is checked
  doxygen                            # the API reference (docs target)
  emscripten node-acorn              # the browser build
  chromium chromium-driver python3-selenium      # browser tests
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
