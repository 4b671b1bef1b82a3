#!/bin/sh
# Holds when the process whose number file $1 holds has ended (a zombie
# waiting for its reaper counts as ended).
pid=$(cat "$1" 2>/dev/null)
case "$pid" in '' | *[!0-9]*) echo "no process number in $1"; exit 1 ;; esac
state=$(sed 's/.*) //' "/proc/$pid/stat" 2>/dev/null | cut -c1)
if [ -n "$state" ] && [ "$state" != Z ]; then
  echo "process $pid is still there: $(tr '\0' ' ' < "/proc/$pid/cmdline")"
  exit 1
fi
