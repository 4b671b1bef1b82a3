#!/usr/bin/env bash
# A game's keyboard handler in a real window (its own Xvfb): Right held
# for a second moves the ship a cell a tick, about 18 cells, as the key's
# break code comes only when the key is let go.
#   classic_window_held_keys.sh PROGRAM
# Exit 77 (skipped) without Xvfb, xdotool or ImageMagick.
set -uo pipefail
program=$1
. "$(dirname "$0")/classic_window.sh"
classic_window_start convert

LUMORA_SHOTS="$work" "$program" >"$work/stdout" 2>"$work/stderr" &
program_pid=$!
window=""
find_window() { window=$(xdotool search --name '^Lumora' 2>/dev/null | head -1); [ -n "$window" ]; }
until_true find_window || { echo "FAIL: no window"; cat "$work/stderr"; exit 1; }
sleep 1
xdotool windowactivate --sync "$window" >/dev/null 2>&1
xdotool keydown Right; sleep 1; xdotool keyup Right
sleep 0.5
xdotool key ctrl+alt+p
shot() { ls "$work"/lumora-*.png >/dev/null 2>&1; }
until_true shot || { echo "FAIL: no picture saved"; cat "$work/stderr"; exit 1; }
xdotool keydown Escape; sleep 0.3; xdotool keyup Escape
# The ship (yellow on black) in row 12 of the 640 x 400 text frame: it
# started in column 40.
column=$(convert "$work"/lumora-*.png -crop 640x16+0+192 +repage txt:- |
  awk -F'[,:]' '/#FFFF55/ { print int($1 / 8); exit }')
[ -n "$column" ] || { echo "FAIL: no ship in row 12"; exit 1; }
if [ "$column" -lt 52 ] || [ "$column" -gt 62 ]; then
  echo "FAIL: the ship is in column $column, not about 58: the key was not seen held"
  exit 1
fi

echo "ok: column $column"
