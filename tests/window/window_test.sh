#!/usr/bin/env bash
# Lumora in a real window on its own Xvfb, driven by xdotool: a click
# before any move lands where the pointer is drawn, Alt+Enter twice leaves
# the picture filling the window, Print Screen saves into the starting
# folder (Ctrl+Alt+P too), a German layout types into an input line (a
# wheel notch on the way), the recorded session replays headless to the
# same screen, the display lost under a running shell ends Lumora as
# closing the window does, and without a display (or with an invisible
# driver) Lumora says so.
#   window_test.sh LUMORA
# Exit 77 (skipped) without Xvfb, xdotool, setxkbmap or ImageMagick.
set -uo pipefail
lumora=$1
for tool in Xvfb xdotool xkill setxkbmap import convert compare; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (scripts/install-deps.sh installs it)"
    exit 77
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/lumora-window-XXXXXX")
xvfb_pid=""
lumora_pid=""
cleanup() {
  [ -n "$lumora_pid" ] && kill "$lumora_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
step=""
fail() { echo "FAIL ($step): $*"; failures=$((failures + 1)); }

. "$(dirname "$0")/xvfb.sh"
start_xvfb "$work" 1600x1200x24
unset LUMORA_SCRIPT LUMORA_SHOTS LUMORA_RECORD SDL_VIDEODRIVER
setxkbmap us

window=""
find_window() { window=$(xdotool search --name '^Lumora$' 2>/dev/null | head -1); [ -n "$window" ]; }
window_or_end() { find_window || ended; }
keep_and_exit() {
  rm -rf window_test_failed && cp -r "$work" window_test_failed 2>/dev/null
  echo "$failures failure(s); files kept in $PWD/window_test_failed"
  exit 1
}
start() {  # start [ENV=VALUE...]: in $work/start, pointer resting mid-screen
  mkdir -p "$work/start"
  xdotool mousemove 800 600
  local attempt
  for attempt in 1 2 3; do
    (cd "$work/start" && exec env "$@" "$lumora" >"$work/stdout.txt" 2>"$work/stderr.txt") &
    lumora_pid=$!
    until_true window_or_end
    # A connection refused under load is the machine's, not Lumora's: retry.
    find_window || ! grep -q "cannot open a window" "$work/stderr.txt" || { sleep 1; continue; }
    break
  done
  if ! find_window; then
    fail "no window; the Xvfb server is $(kill -0 "$xvfb_pid" 2>/dev/null && echo running || echo gone)"
    cat "$work/stderr.txt" "$work/xvfb.log"
    keep_and_exit
  fi
  step="$step, window $window"
  # The first picture shows the desktop's status line.
  until_true picture_ready
}
picture_ready() {
  import -window "$window" "$work/probe.png" 2>/dev/null && [ "$(pixel "$work/probe.png" 4 4)" != "000000" ]
}
pixel() { convert "$1" -format "%[hex:p{$2,$3}]" info: 2>/dev/null | cut -c1-6; }
geometry() { xwininfo -id "$window" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}'; }
ended() { ! kill -0 "$lumora_pid" 2>/dev/null; }
pointer_y() { xdotool getmouselocation | sed 's/.*y:\([0-9]*\).*/\1/'; }
pointer_moved_from() { [ "$(pointer_y)" != "$1" ]; }
# Print Screen takes the frame when the window sees the key, which can be
# before the program has answered the input ahead of it: wait until the
# window has shown the same picture for a while first.
settle() {
  import -window "$window" "$work/settle0.png" 2>/dev/null
  for _ in $(seq 100); do
    sleep 0.3
    import -window "$window" "$work/settle1.png" 2>/dev/null
    if cmp -s "$work/settle0.png" "$work/settle1.png"; then return 0; fi
    mv "$work/settle1.png" "$work/settle0.png"
  done
}
geometry_is() { [ "$(geometry)" = "$1" ]; }
title_is() { [ "$(xdotool getwindowname "$window")" = "$1" ]; }
stop() {
  xdotool key --window "$window" alt+x 2>/dev/null  # its release may find the window gone
  if ! until_true ended; then fail "Alt-X did not end Lumora"; kill "$lumora_pid"; fi
  wait "$lumora_pid"; local status=$?
  lumora_pid=""
  [ "$status" = 0 ] || fail "exit code $status (stderr: $(tail -5 "$work/stderr.txt"))"
}

# --- a click before any move -----------------------------------------------
step="click"
# The host pointer rests over the desktop near the bottom left; the switch
# to text mode keeps the driver's units, which puts the drawn pointer on the
# status line's "Alt-X Exit".  Clicking without moving must hit that item.
start
xdotool mousemove --window "$window" 24 800
before=$(pointer_y)
xdotool key --window "$window" alt+f t
if until_true pointer_moved_from "$before"; then
  xdotool click 1
  if until_true ended; then
    wait "$lumora_pid"; lumora_pid=""
  else
    fail "the click did not land on the status line's Alt-X Exit, where the pointer is drawn"
    kill "$lumora_pid"; wait "$lumora_pid"; lumora_pid=""
  fi
else
  fail "the host pointer did not follow the pointer the mode switch moved"
  kill "$lumora_pid"; wait "$lumora_pid"; lumora_pid=""
fi

# --- full screen twice, and a screenshot -----------------------------------
step="full screen"
start
size=$(geometry)
fills() {  # the menu bar's grey in the top right, the status line's in the bottom right
  local w=${1%x*} h=${1#*x}
  import -window "$window" "$work/full.png" 2>/dev/null &&
    [ "$(pixel "$work/full.png" $((w - 2)) 2)" = AAAAAA ] &&
    [ "$(pixel "$work/full.png" $((w - 2)) $((h - 3)))" = AAAAAA ]
}
xdotool key --window "$window" alt+Return
until_true geometry_is 1600x1200 || fail "full screen: the window is $(geometry)"
until_true fills 1600x1200 || fail "full screen: the picture does not fill 1600x1200"
xdotool key --window "$window" alt+Return
until_true geometry_is "$size" || fail "back from full screen: the window is $(geometry), was $size"
until_true fills "$size" || fail "back from full screen: the picture does not fill $size"
# Only changed rows are presented: after the pointer's trips over the
# desktop and the menu, the window (1280x960, twice the frame) still shows
# exactly the frame.
xdotool mousemove --window "$window" 100 100 mousemove --window "$window" 700 500 \
  mousemove --window "$window" 300 20 click 1 mousemove --window "$window" 900 700
settle
xdotool key --window "$window" Print
until_true test -f "$work/start/lumora-000.png" || fail "Print Screen left no lumora-000.png in the starting folder"
until_true title_is "Saved lumora-000.png" ||
  fail "the title says '$(xdotool getwindowname "$window")'"
grep -q "saved $work/start/lumora-000.png" "$work/stderr.txt" || fail "stderr does not name the saved file"
same_as_frame() {
  import -window "$window" "$work/window.png" 2>/dev/null &&
    convert "$work/window.png" -sample 50% "$work/window_half.png" &&
    [ "$(compare -metric AE "$work/window_half.png" "$work/start/lumora-000.png" null: 2>&1)" = 0 ]
}
if [ "$size" = 1280x960 ]; then
  until_true same_as_frame || fail "the window does not show the frame: $(compare -metric AE "$work/window_half.png" "$work/start/lumora-000.png" null: 2>&1) pixels differ"
else
  echo "note: the window is $size, not 1280x960; the window-frame comparison is skipped"
fi
stop

# --- the same through SDL's renderer (the path taken with a GPU) -----------
step="renderer"
# Forcing SDL's renderer here loads Mesa's llvmpipe, whose compiled code
# keeps blocks the leak checker can only trace to an unknown module; the
# leak check is left to the default path above and below.
# Screenshots go to LUMORA_SHOTS this time.
rm -f "$work/start"/lumora-*.png
mkdir -p "$work/shots"
start SDL_RENDER_DRIVER=software LUMORA_SHOTS="$work/shots" \
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
xdotool mousemove --window "$window" 100 100 mousemove --window "$window" 700 500 \
  mousemove --window "$window" 300 20 click 1 mousemove --window "$window" 900 700
settle
xdotool key --window "$window" Print
until_true test -f "$work/shots/lumora-000.png" || fail "renderer: Print Screen saved nothing in LUMORA_SHOTS"
[ -f "$work/start/lumora-000.png" ] && fail "the screenshot went to the starting folder, not LUMORA_SHOTS"
mv "$work/shots/lumora-000.png" "$work/start/lumora-000.png"
if [ "$(geometry)" = 1280x960 ]; then
  until_true same_as_frame || fail "renderer: the window does not show the frame"
fi
# The second screenshot key, for desktops that keep Print Screen.
xdotool key --window "$window" ctrl+alt+p
until_true test -f "$work/shots/lumora-000.png" || fail "Ctrl+Alt+P saved no screenshot"
cmp -s "$work/shots/lumora-000.png" "$work/start/lumora-000.png" ||
  fail "Ctrl+Alt+P's screenshot is not the screen Print Screen saved"
stop

# --- a German layout into an input line, recorded ---------------------------
step="German layout"
rm -f "$work/start"/lumora-*.png
setxkbmap de
start LUMORA_RECORD="$work/session.script"
# File, Pop up bar chart: its input line has the focus.
xdotool key --window "$window" alt+f Down Down Return
xdotool mousemove --window "$window" 1100 700
# A notch of the wheel towards the user (button 5): recorded as wheel 1.
xdotool click 5
# By key symbol: `xdotool type` maps a spare key for characters it looks
# up itself, and under load the mapping can be undone before the program
# reads the key.
xdotool key --window "$window" --delay 20 z udiaeresis slash ssharp
settle
xdotool key --window "$window" Print
until_true test -f "$work/start/lumora-000.png" || fail "no picture of the typed line"
stop
setxkbmap us
grep -qx 'wheel 1' "$work/session.script" || fail "the recording has no wheel 1:
$(cat "$work/session.script")"
typed=$(sed -n 's/^type //p' "$work/session.script" | tr -d '\n')
[ "$typed" = 'zü/ß' ] || fail "the recording types '$typed', not zü/ß:
$(cat "$work/session.script")"

# --- the recording replayed headless ----------------------------------------
step="replay"
mkdir -p "$work/replay"
sed 's/^snap \(.*\)$/snap \1\ntext typed.txt/' "$work/session.script" >"$work/replay.script"
(cd "$work/replay" && LUMORA_SCRIPT="$work/replay.script" SDL_VIDEODRIVER=dummy "$lumora" \
  >"$work/replay/stdout.txt" 2>"$work/replay/stderr.txt")
status=$?
[ "$status" = 0 ] || fail "the replay exited with $status: $(cat "$work/replay/stderr.txt")"
grep -q 'zü/ß' "$work/replay/typed.txt" 2>/dev/null || fail "the input line does not read zü/ß:
$(cat "$work/replay/typed.txt" 2>/dev/null)"
cmp -s "$work/start/lumora-000.png" "$work/replay/lumora-000.png" ||
  fail "the replayed session ends in another screen than the live one"

# --- a drag started fast ----------------------------------------------------
step="fast drag"
# A press on the Graphics window's title bar and a move 20 frame pixels
# down right after it, in one go: the window is dragged, as the runner
# drags it with the same steps.
rm -f "$work/start"/lumora-*.png
start
xdotool key --window "$window" alt+f Return
settle
if [ "$(geometry)" = 1280x960 ]; then
  xdotool mousemove --window "$window" 401 49 mousedown 1 mousemove --window "$window" 401 89 mouseup 1
  settle
  xdotool key --window "$window" Print
  until_true test -f "$work/start/lumora-000.png" || fail "no picture after the drag"
  stop
  mkdir -p "$work/drag"
  printf 'key alt+f\nkey enter\nwait 100\nmove 200 24\ndown\nmove 200 44\nup\nwait 100\nsnap drag.png\n' \
    >"$work/drag.script"
  (cd "$work/drag" && LUMORA_SCRIPT="$work/drag.script" SDL_VIDEODRIVER=dummy "$lumora" \
    >"$work/drag/stdout.txt" 2>"$work/drag/stderr.txt") || fail "the runner's drag did not run"
  [ "$(compare -metric AE "$work/start/lumora-000.png" "$work/drag/drag.png" null: 2>&1)" = 0 ] ||
    fail "the fast drag ends elsewhere than the runner's: $(compare -metric AE "$work/start/lumora-000.png" "$work/drag/drag.png" null: 2>&1) pixels differ"
else
  echo "note: the window is $(geometry), not 1280x960; the fast drag is skipped"
  stop
fi

# --- the display lost while a shell runs ---------------------------------------
# xkill closes Lumora's connection as a server ending at logout would.  It
# must end as on closing the window: the shell's jobs ended, its
# temporary folder removed, one line said, exit code 4.
step="display lost"
mkdir -p "$work/tmp"
start TMPDIR="$work/tmp" COMSPEC=/bin/sh PS1='$ '
xdotool key --window "$window" alt+f d
until_true test -n "$(ls "$work/tmp")" || fail "the shell did not start"
xdotool type --window "$window" 'sleep 4242 & echo $! > job.pid'
xdotool key --window "$window" Return
until_true test -s "$work/start/job.pid" || fail "the shell ran nothing"
job=$(cat "$work/start/job.pid" 2>/dev/null)
xkill -id "$window" >/dev/null 2>&1
if until_true ended; then
  wait "$lumora_pid"; status=$?
  [ "$status" = 4 ] || fail "exit code $status, not 4"
else
  fail "Lumora did not end when its display went"; kill "$lumora_pid"; wait "$lumora_pid"
fi
lumora_pid=""
said=$(grep -v -e '^-*$' -e 'Suppressions used' -e 'count *bytes' -e '^ *[0-9]\+ \+[0-9]\+ ' "$work/stderr.txt")
[ "$said" = "lumora: the display $DISPLAY was lost; quitting as on closing the window (exit code 4)" ] ||
  fail "stderr says: $said"
job_gone() { ! kill -0 "$job" 2>/dev/null || [ "$(ps -o stat= -p "$job" | cut -c1)" = Z ]; }
if [ -n "$job" ] && ! until_true job_gone; then fail "the shell's background job runs on"; kill "$job"; fi
[ -z "$(ls "$work/tmp")" ] || fail "left in TMPDIR: $(ls "$work/tmp")"

# --- no window to show ---------------------------------------------------------
step="no display"
# Without a display: one line, naming the display tried (and nothing of
# Wayland's about XDG_RUNTIME_DIR).
(cd "$work/start" && env -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR DISPLAY=:97 "$lumora" >/dev/null 2>"$work/nodisplay.txt")
status=$?
[ "$status" = 1 ] || fail "exit code $status without a display"
said=$(grep -v -e '^-*$' -e 'Suppressions used' -e 'count *bytes' -e '^ *[0-9]\+ \+[0-9]\+ ' "$work/nodisplay.txt")
case "$said" in
  "lumora: cannot open a window: no display (DISPLAY=:97, WAYLAND_DISPLAY not set"*) ;;
  *) fail "without a display stderr says: $said" ;;
esac
[ "$(echo "$said" | wc -l)" = 1 ] || fail "more than one line without a display: $said"
# The dummy driver asked for outside the runner: said, since no window shows.
(cd "$work/start" && exec env SDL_VIDEODRIVER=dummy "$lumora" >/dev/null 2>"$work/dummy.txt") &
lumora_pid=$!
until_true grep -q "SDL_VIDEODRIVER=dummy shows no window" "$work/dummy.txt" ||
  fail "nothing said of the invisible window: $(cat "$work/dummy.txt")"
kill "$lumora_pid"; wait "$lumora_pid"; lumora_pid=""

[ "$failures" -gt 0 ] && keep_and_exit
echo "window test passed"
