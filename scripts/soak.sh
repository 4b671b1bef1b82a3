#!/usr/bin/env bash
# A long soak: random twin scenario runs of the demonstration program,
# built with AddressSanitizer and UndefinedBehaviorSanitizer, for a given
# time, checked against the soak's invariants (tools/soak/README.md).
#
#   scripts/soak.sh [-j JOBS] [SECONDS] [SEED]
#
# SECONDS: real time to keep starting runs (default 1800); SEED (default:
# from the clock, printed); JOBS: runs at once (default half the cores).
# Each run is 5 virtual minutes; failing runs stay in build/soak/ with a
# command that repeats them.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
jobs=""
if [ "${1:-}" = "-j" ]; then jobs=$2; shift 2; fi
seconds=${1:-1800}
seed=${2:-$(date +%s)}
if [ -z "$jobs" ]; then
  jobs=$(( $(nproc) / 2 ))
  [ "$jobs" -ge 1 ] || jobs=1
fi
build="$here/build/test"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLUMORA_SANITIZE=ON -DLUMORA_TESTS=ON >/dev/null
cmake --build "$build" --target lumora lumora-soak -j 8 >/dev/null
exec "$build/tools/soak/lumora-soak" --program "$build/lumora" --out "$here/build/soak" \
  --seed "$seed" --minutes 5 --for "$seconds" --jobs "$jobs" --timeout 600
