#!/usr/bin/env bash
# Installs what is missing, builds the release configuration and runs
# Lumora from its data directory.  Arguments are passed on (./run.sh T).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/scripts/install-deps.sh"
build="$here/build/release"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build"
cd "$build/data"
if [ -x "$build/lumora" ]; then
  exec "$build/lumora" "$@"
fi
exec "$build/lumora-testcard" "$@"
