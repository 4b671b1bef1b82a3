#!/bin/sh
# replay.sh FUZZER DIR... : runs a libFuzzer binary once on every input of
# the folders that exist (missing ones hold nothing to replay).
set -eu
fuzzer=$1
shift
dirs=""
for d in "$@"; do
  # Absolute: libFuzzer reads each input when it runs it, and the
  # targets change the current folder.
  [ -d "$d" ] && dirs="$dirs $(cd "$d" && pwd)"
done
[ -n "$dirs" ] || { echo "nothing to replay"; exit 0; }
# shellcheck disable=SC2086
exec "$fuzzer" -runs=0 -timeout=60 -rss_limit_mb=4096 $dirs
