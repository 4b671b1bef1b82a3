#!/usr/bin/env bash
# Installs what is missing, builds the release configuration and runs
# Lumora from the current folder; it finds its data files (fonts, images)
# in build/release/data by itself.  Arguments are passed on
# (./run.sh T starts in text mode).  The machine test card is a separate
# diagnostic: build/release/lumora-testcard.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/scripts/install-deps.sh"
build="$here/build/release"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build"
if [ ! -x "$build/lumora" ]; then
  echo "run.sh: lumora was not built; see the build output above" >&2
  exit 1
fi
exec "$build/lumora" "$@"
