#!/usr/bin/env bash
# A classic program that prints and calls exit() in a real window (its own
# Xvfb): the window stays, titled that the program ended, until a key; the
# program's exit code comes back.
#   classic_window_end.sh PROGRAM [EXIT_CODE (default 4)]
# Exit 77 (skipped) without Xvfb or xdotool.
set -uo pipefail
program=$1
expected=${2:-4}
. "$(dirname "$0")/classic_window.sh"
classic_window_start

"$program" >"$work/stdout" 2>"$work/stderr" &
program_pid=$!
ended() { xdotool search --name 'program ended' 2>/dev/null | head -1; }
window=""
find_ended() { window=$(ended); [ -n "$window" ]; }
until_true find_ended || { echo "FAIL: no window saying that the program ended"; cat "$work/stderr"; exit 1; }
sleep 1
kill -0 "$program_pid" 2>/dev/null || { echo "FAIL: the window went before a key"; exit 1; }
xdotool windowactivate --sync "$window" >/dev/null 2>&1
xdotool key --window "$window" space
for _ in $(seq 200); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.05; done
if kill -0 "$program_pid" 2>/dev/null; then echo "FAIL: a key did not close it"; exit 1; fi
wait "$program_pid"
status=$?
program_pid=""
[ "$status" = "$expected" ] || { echo "FAIL: exit code $status, not the program's $expected"; exit 1; }
echo "ok"
