#!/usr/bin/env bash
# Builds Lumora's browser page and serves it on this computer only.
#
#   scripts/web.sh [PORT]     installs what is missing, builds the native
#                             data files (build/release) and the page
#                             (build/web/page), then serves the page at
#                             http://127.0.0.1:PORT/ (default 8080)
#   scripts/web.sh --build-only BUILD NATIVE_DATA
#                             only builds the page in BUILD from the data
#                             files in NATIVE_DATA (the browser tests do)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
# Emscripten's optimiser needs Debian's acorn.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

build_page() {
  local build=$1 data=$2
  local log
  if ! log=$(emcmake cmake -S "$here" -B "$build" -G Ninja -DLUMORA_WEB=ON \
               -DLUMORA_NATIVE_DATA="$data" 2>&1); then
    echo "$log" >&2
    exit 1
  fi
  cmake --build "$build" -j8
}

if [ "${1:-}" = "--build-only" ]; then
  [ $# -eq 3 ] || { echo "usage: $0 --build-only BUILD NATIVE_DATA" >&2; exit 2; }
  build_page "$2" "$3"
  exit 0
fi

port=${1:-8080}
"$here/scripts/install-deps.sh"
native="$here/build/release"
cmake -S "$here" -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$native" -j8 --target romfont_data chrfont_data images_data
build_page "$here/build/web" "$native/data"
page="$here/build/web/page"
echo "The page is in $page ($(du -cb "$page"/lumora.* | tail -1 | cut -f1) bytes of code and data)."
exec python3 "$here/web/serve.py" "$page" "$port"
