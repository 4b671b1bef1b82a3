#!/bin/sh
# replay.sh FUZZER DIR... : runs a libFuzzer binary once on every input of
# the folders that exist (missing ones hold nothing to replay).
set -eu
fuzzer=$1
shift
# The folders that exist, absolute (libFuzzer reads each input when it runs
# it, and the targets change the current folder), kept whole whatever
# their names hold: rebuilt as the positional parameters.
count=$#
while [ "$count" -gt 0 ]; do
  d=$1
  shift
  [ -d "$d" ] && set -- "$@" "$(cd "$d" && pwd)"
  count=$((count - 1))
done
[ $# -gt 0 ] || { echo "nothing to replay"; exit 0; }
exec "$fuzzer" -runs=0 -timeout=60 -rss_limit_mb=4096 "$@"
