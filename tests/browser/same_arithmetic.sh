#!/usr/bin/env bash
# The kernel's sector arithmetic gives the same results natively and in
# the browser build: sector_table, built natively (NATIVE) and by emscripten
# against the page's own kernel library, must print the same hash.
#   same_arithmetic.sh NATIVE SOURCE_DIR WEB_BUILD WORK
set -euo pipefail
native=$1 src=$2 web=$3 work=$4
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
mkdir -p "$work"
em++ -O2 -std=c++20 -I"$src" "$src/tests/browser/sector_table.cpp" \
  "$web/bgi/liblumora_bgi.a" "$web/machine/liblumora_machine.a" \
  -sENVIRONMENT=node -sSINGLE_FILE -o "$work/sector_table.js"
here=$("$native")
there=$(node "$work/sector_table.js")
echo "native:     $here"
echo "emscripten: $there"
[ "$here" = "$there" ]
