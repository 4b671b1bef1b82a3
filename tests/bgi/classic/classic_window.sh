# Sourced by the tests that run a classic program in a real window:
#   classic_window_start TOOL...   exits 77 (skipped) without one of the
#                                  tools (Xvfb and xdotool are always needed),
#                                  then makes $work, starts an Xvfb of its
#                                  own and removes both at the end, with
#                                  the program whose pid is in program_pid.
classic_window_start() {
  local tool
  for tool in Xvfb xdotool "$@"; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
  done
  work=$(mktemp -d "${TMPDIR:-/tmp}/lumora-classic-window-XXXXXX")
  xvfb_pid="" program_pid=""
  trap classic_window_cleanup EXIT
  . "$(dirname "${BASH_SOURCE[0]}")/../../window/xvfb.sh"
  start_xvfb "$work" 1280x1024x24
  unset LUMORA_SCRIPT SDL_VIDEODRIVER
}
classic_window_cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
