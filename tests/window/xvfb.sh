# Sourced by the tests that run Lumora in a real window.
#   until_true COMMAND...   waits up to 30 s (a loaded machine) for it to succeed
#   start_xvfb WORK SCREEN  an Xvfb of that screen (WxHxD) on a free display,
#                           its log in WORK/xvfb.log, its pid in xvfb_pid,
#                           DISPLAY exported once it takes clients; exits 1 if not

until_true() {
  for _ in $(seq 600); do
    if "$@"; then return 0; fi
    sleep 0.05
  done
  return 1
}

start_xvfb() {
  local work=$1 screen=$2
  # A free display number, chosen by the server itself.
  exec 3> "$work/display"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec 3>&-
  until_true test -s "$work/display" || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
  export DISPLAY=":$(cat "$work/display")"
  # The number is written once the server listens; still, a loaded machine
  # may take a moment before the first client gets in.
  until_true xdotool getdisplaygeometry >/dev/null 2>&1 ||
    { echo "FAIL: Xvfb on $DISPLAY takes no client"; cat "$work/xvfb.log"; exit 1; }
}
