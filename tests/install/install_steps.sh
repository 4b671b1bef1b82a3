#!/usr/bin/env bash
# The steps of the installation tests, one per call:
#
#   install_steps.sh install SOURCE BUILD PREFIX     build a release and install it
#   install_steps.sh self-contained PREFIX SOURCE BINARY
#                                                    nothing installed names the trees
#   install_steps.sh version PREFIX                  lumora --version, pkg-config and CMake agree
#   install_steps.sh cmake EXAMPLE BUILD PREFIX      build an example with find_package
#   install_steps.sh pkg-config EXAMPLE BUILD PREFIX build it by its README's command
#   install_steps.sh languages PREFIX WORK          C++ by lumora alone, C by lumora-classic, warning-free
#   install_steps.sh relocated SOURCE BUILD WORK     installed elsewhere and moved: programs find the data
#   install_steps.sh uninstall BUILD WORK            the uninstall target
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
  # Only the public headers.
  if own=$(cd "$prefix/include/lumora" && find . \( -name '*_internal.h' -o -name 'browser_*.h' \
             -o -path ./machine/detail.h -o -path ./machine/video_state.h -o -path ./machine/vga_access.h \) | grep .); then
    echo "headers of the layers' own installed:"
    echo "$own"
    status=1
  fi
  # The desktop file as desktop-file-validate sees it: not even a hint.
  if command -v desktop-file-validate >/dev/null; then
    said=$(desktop-file-validate "$prefix/share/applications/lumora.desktop" 2>&1)
    if [ -n "$said" ]; then
      echo "desktop-file-validate: $said"
      status=1
    fi
  fi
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
  command=$(grep -E '^    (.* && )?(cc|c\+\+) .*pkg-config' "$example/README.md" | head -n 1 | sed 's/^    //')
  if [ -z "$command" ]; then
    echo "$example/README.md has no indented cc or c++ command using pkg-config"
    exit 1
  fi
  find "$example" -maxdepth 1 -type f \( -name '*.c' -o -name '*.cpp' -o -name '*.h' -o -name '*.txt' \) -exec cp {} "$build" \;
  cd "$build"
  echo "$command"
  PKG_CONFIG_PATH="$prefix/lib/pkgconfig" bash -c "$command"
  ;;

languages)
  # pkg-config alone gives a C++ program the standard the headers need, and
  # gives a C program on the classic headers nothing a C compiler warns of.
  prefix=$1 work=$2
  rm -rf "$work"
  mkdir -p "$work"
  export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
  status=0
  printf '#define Uses_TApplication\n#include <tv.h>\nint main() { TApplication* a = 0; return a != 0; }\n' \
    > "$work/era.cpp"
  # shellcheck disable=SC2046
  c++ -Werror -o "$work/era" "$work/era.cpp" $(pkg-config --cflags --libs lumora) || status=1
  # shellcheck disable=SC2046
  cc -std=c99 -Werror -o "$work/shapes" "$prefix/share/doc/lumora/examples/classic_bgi/shapes.c" \
    $(pkg-config --cflags --libs lumora-classic) || status=1
  # A C++ program on the classic headers names both packages, the classic
  # one first (its folder goes before the system headers it stands for).
  printf '#include <dos.h>\n#include <tv.h>\nint main() { struct time t; gettime(&t); return 0; }\n' \
    > "$work/both.cpp"
  # shellcheck disable=SC2046
  c++ -Werror -o "$work/both" "$work/both.cpp" $(pkg-config --cflags --libs lumora-classic lumora) || status=1
  # A framework program on both packages hands a DOS name to fopen: the
  # file lands in its folder, and the standard members and algorithms of
  # the names the classic headers map (remove, rename, open) still build.
  cat > "$work/names.cpp" <<'PROGRAM'
#define Uses_TGroup
#include <tv.h>
#include <stdio.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <list>
#include <vector>
int main() {
    std::filesystem::create_directory("Data");
    FILE* f = fopen("DATA\\SCORES.DAT", "w");
    if (f == nullptr || fputs("ANN 9000", f) < 0 || fclose(f) != 0) return 1;
    if (!std::filesystem::exists("Data/SCORES.DAT")) return 2;
    std::vector<int> v{1, 2, 1};
    v.erase(std::remove(v.begin(), v.end(), 1), v.end());
    std::list<int> l{3, 3};
    l.remove(3);
    std::ifstream in;
    in.open("Data/SCORES.DAT");
    std::filesystem::rename("Data/SCORES.DAT", "Data/HI.DAT");
    if (remove("data\\hi.dat") != 0) return 3;
    TGroup* group = nullptr;
    return v.size() == 1 && l.empty() && in.is_open() && group == nullptr ? 0 : 4;
}
PROGRAM
  # shellcheck disable=SC2046
  if c++ -Werror -o "$work/names" "$work/names.cpp" $(pkg-config --cflags --libs lumora-classic lumora); then
    (cd "$work" && ./names) || { echo "names: the DOS name did not reach Data/ (status $?)"; status=1; }
  else
    status=1
  fi
  rm -rf "$work"
  exit $status
  ;;

relocated)
  # Installed elsewhere than configured (--prefix), then moved with mv: a
  # program built against it afterwards, by the CMake package and by
  # pkg-config, finds the data folder where the installation now is,
  # without LUMORA_DATA, from any folder.
  source=$1 release=$2 work=$3
  rm -rf "$work"
  mkdir -p "$work/run"
  cmake --install "$release" --prefix "$work/first" >/dev/null
  mv "$work/first" "$work/moved"
  targets="$source/tests/install/package_targets"
  cmake -S "$targets" -B "$work/by-cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$work/moved" >/dev/null
  cmake --build "$work/by-cmake" >/dev/null
  mkdir -p "$work/by-pkg-config"
  # shellcheck disable=SC2046
  c++ -std=c++20 -o "$work/by-pkg-config/kernel_only" "$targets/kernel_only.cpp" \
    $(PKG_CONFIG_PATH="$work/moved/lib/pkgconfig" pkg-config --cflags --libs lumora)
  status=0
  for program in "$work/by-cmake/kernel_only" "$work/by-pkg-config/kernel_only"; do
    found=$(cd "$work/run" && env -u LUMORA_DATA "$program" --data-folder 2>&1)
    if [ "$found" != "$work/moved/share/lumora" ]; then
      echo "$program finds the data folder $found, not the moved installation's"
      status=1
    fi
    rm -f "$work/run/circle.png"
    if ! (cd "$work/run" && env -u LUMORA_DATA -u LUMORA_ROMFONT LUMORA_SCRIPT="$targets/kernel_only.script" \
            SDL_VIDEODRIVER=dummy "$program" >out.txt 2>err.txt); then
      echo "$program did not run after the move: $(cat "$work/run/err.txt")"
      status=1
    elif [ ! -s "$work/run/circle.png" ] || grep -q . "$work/run/err.txt"; then
      echo "$program ran without its data: $(cat "$work/run/err.txt")"
      status=1
    fi
  done
  rm -rf "$work"
  exit $status
  ;;

uninstall)
  # The uninstall target takes away what the install put and the folders
  # it made, and leaves what was there before.
  release=$1 work=$2
  rm -rf "$work"
  mkdir -p "$work/kept/bin"
  echo mine > "$work/kept/bin/other-program"
  status=0
  for prefix in "$work/fresh" "$work/kept"; do
    cmake --install "$release" --prefix "$prefix" >/dev/null
    [ -s "$prefix/bin/lumora" ] || { echo "nothing installed in $prefix"; status=1; }
    cmake --build "$release" --target uninstall >/dev/null
  done
  if [ -e "$work/fresh" ]; then
    echo "left after uninstall: $(cd "$work/fresh" && find . | sort | tr '\n' ' ')"
    status=1
  fi
  left=$(cd "$work/kept" && find . | sort | tr '\n' ' ')
  if [ "$left" != ". ./bin ./bin/other-program " ]; then
    echo "uninstall from a folder in use left: $left"
    status=1
  fi
  rm -rf "$work"
  exit $status
  ;;

remove)
  rm -rf "$1"
  ;;

*)
  echo "install_steps.sh: unknown step $step" >&2
  exit 2
  ;;
esac
