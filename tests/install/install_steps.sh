#!/usr/bin/env bash
# The steps of the installation tests, one per call:
#
#   install_steps.sh install SOURCE BUILD PREFIX     build a release and install it
#   install_steps.sh self-contained PREFIX SOURCE BINARY
#                                                    nothing installed names the trees
#   install_steps.sh version PREFIX                  lumora --version, pkg-config and CMake agree
#   install_steps.sh cmake EXAMPLE BUILD PREFIX      build an example with find_package
#   install_steps.sh pkg-config EXAMPLE BUILD PREFIX build it by its README's command
#   install_steps.sh remove PREFIX
set -euo pipefail
step=$1
shift

case $step in
install)
  source=$1 build=$2 prefix=$3
  # A release build of its own, without the sanitizers of the test build:
  # what a user installs, and what an example links without extra flags.
  cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DLUMORA_TESTS=OFF -DLUMORA_BENCH=OFF -DLUMORA_SANITIZE=OFF >/dev/null
  cmake --build "$build" -j 8
  rm -rf "$prefix"
  cmake --install "$build" >/dev/null
  ;;

self-contained)
  prefix=$1 source=$2 binary=$3
  status=0
  for file in include/lumora/tv.h include/lumora/graphics.h include/lumora/framework/tv.h \
              include/lumora/bgi/graphics.h include/lumora/host/host.h \
              lib/liblumora_framework.a lib/liblumora_bgi.a lib/liblumora_host.a lib/liblumora_machine.a \
              lib/cmake/Lumora/LumoraConfig.cmake lib/pkgconfig/lumora.pc \
              bin/lumora share/lumora/romfont.bin share/lumora/SANS.CHR share/lumora/images \
              share/applications/lumora.desktop share/icons/hicolor/scalable/apps/lumora.svg \
              share/man/man1/lumora.1 share/doc/lumora/docs/guide.md \
              share/doc/lumora/examples/graphics_app/graphics_app.cpp; do
    if [ ! -s "$prefix/$file" ]; then
      echo "missing from the installation: $file"
      status=1
    fi
  done
  for tree in "$source" "$binary"; do
    if found=$(grep -rlF -- "$tree" "$prefix"); then
      echo "these installed files name $tree:"
      echo "$found"
      status=1
    fi
  done
  exit $status
  ;;

version)
  # The program, pkg-config and the CMake package give the same version.
  prefix=$1
  program=$("$prefix/bin/lumora" --version)
  pc=$(PKG_CONFIG_PATH="$prefix/lib/pkgconfig" pkg-config --modversion lumora)
  package=$(sed -n 's/^set(PACKAGE_VERSION "\(.*\)")$/\1/p' "$prefix/lib/cmake/Lumora/LumoraConfigVersion.cmake")
  echo "lumora --version: $program; pkg-config: $pc; CMake package: $package"
  [ "$program" = "lumora $pc" ] && [ "$pc" = "$package" ] && [ -n "$pc" ]
  ;;

cmake)
  example=$1 build=$2 prefix=$3
  rm -rf "$build"
  cmake -S "$example" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix"
  cmake --build "$build"
  ;;

pkg-config)
  example=$1 build=$2 prefix=$3
  rm -rf "$build"
  mkdir -p "$build"
  # The README's one-line command, run where the sources are copied to.
  command=$(grep -E '^    (cc|c\+\+) .*pkg-config' "$example/README.md" | head -n 1 | sed 's/^    //')
  if [ -z "$command" ]; then
    echo "$example/README.md has no indented cc or c++ command using pkg-config"
    exit 1
  fi
  find "$example" -maxdepth 1 -type f \( -name '*.c' -o -name '*.cpp' -o -name '*.h' \) -exec cp {} "$build" \;
  cd "$build"
  echo "$command"
  PKG_CONFIG_PATH="$prefix/lib/pkgconfig" bash -c "$command"
  ;;

remove)
  rm -rf "$1"
  ;;

*)
  echo "install_steps.sh: unknown step $step" >&2
  exit 2
  ;;
esac
