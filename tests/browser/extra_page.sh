#!/usr/bin/env bash
# Builds a program of the era as a page of its own beside the
# demonstration's, in the page's build folder (its layers already built
# there by scripts/web.sh), so that only the program is compiled.
#   extra_page.sh SOURCE_DIR BUILD NATIVE_DATA PROGRAM.C
# The page is BUILD/pages/<program's name, lower case>/.
set -euo pipefail
[ $# -eq 4 ] || { echo "usage: $0 SOURCE_DIR BUILD NATIVE_DATA PROGRAM" >&2; exit 2; }
source_dir=$1 build=$2 data=$3 program=$4
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
name=$(basename "$program"); name=${name%.*}; name=${name,,}
if ! log=$(emcmake cmake -S "$source_dir" -B "$build" -G Ninja -DLUMORA_WEB=ON \
             -DLUMORA_NATIVE_DATA="$data" -DLUMORA_EXTRA_PAGES="$program" 2>&1); then
  echo "$log" >&2
  exit 1
fi
cmake --build "$build" -j8 --target "lumora_page_$name"
