# What the real-window scripts share: the processes they start and end, waiting, and the X
# session (Xvfb with openbox). Sourced after the script has set `work` and defined `fail`.

started=()
cleanup() {
  for pid in "${started[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${started[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
}
trap cleanup EXIT

# Waits up to $1 tenths of a second for the command after it to succeed.
wait_for() {
  local tenths=$1
  shift
  for ((i = 0; i < tenths; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# start_desktop NAME WIDTHxHEIGHT: Xvfb on a display it chooses itself (its number comes on
# descriptor 3), DISPLAY exported, then openbox, waited for until it has taken the root window.
start_desktop() {
  Xvfb -displayfd 3 -screen 0 "$2x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  started+=($!)
  wait_for 100 test -s "$work/display" || fail "Xvfb did not start"
  export DISPLAY=":$(head -n 1 "$work/display")"
  echo "$1: Xvfb on $DISPLAY"

  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  started+=($!)
  wait_for 100 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
    fail "the window manager did not start"
}
