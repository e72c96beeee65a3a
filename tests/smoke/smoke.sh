#!/usr/bin/env bash
# The program in a real X session: Xvfb with a window manager (openbox), real key presses from
# xdotool, screenshots from ImageMagick. Starts the program, waits for its window "Velmora", types a
# player's name into the focused name field and presses Enter, checks that the screenshots are not
# blank and that the typing and the new roster line changed them, that the same name again is
# refused (so the first Enter added it), that the title then marks the league without a file as
# unsaved ("без имени* — Velmora"), then closes the window with Alt+F4: the question about the
# unsaved changes is answered Отмена (Escape) the first time and the window must stay; the second
# time Сохранить (Enter, the default) brings the save dialog, the name typed there is saved with
# the player in it, and the program must end with status 0.
#
#   tests/smoke/smoke.sh PROGRAM [WORK_DIR]
#
# Screenshots and logs are left in WORK_DIR (a temporary folder if none is given).
set -euo pipefail

program=${1:?usage: smoke.sh PROGRAM [WORK_DIR]}
work=${2:-$(mktemp -d)}
mkdir -p "$work"
rm -rf "$work"/*.png "$work"/*.log "$work/display" "$work/data" "$work/config"
# The program's own data and settings folders (the window keeps its geometry), away from the user's.
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"

fail() {
  echo "smoke: FAILED: $*" >&2
  for log in "$work"/*.log; do
    [ -s "$log" ] && { echo "--- $log" >&2; head -n 80 "$log" >&2; }
  done
  exit 1
}

missing=()
need() { command -v "$1" >/dev/null 2>&1 || missing+=("$1 (Debian package $2)"); }
need Xvfb xvfb
need openbox openbox
need xdotool xdotool
need xprop x11-utils
need import imagemagick
need convert imagemagick
need compare imagemagick
if [ ${#missing[@]} -gt 0 ]; then
  echo "smoke: FAILED: missing ${missing[*]}; scripts/test.sh installs them" >&2
  exit 1
fi
[ -x "$program" ] || fail "no program at $program"

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

start_desktop smoke 1024x768

QT_QPA_PLATFORM=xcb "$program" >"$work/program.log" 2>&1 &
program_pid=$!
started+=("$program_pid")

window=""
find_window() {
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended before showing its window"
  window=$(xdotool search --onlyvisible --name '^Velmora$' 2>/dev/null | head -n 1)
  [ -n "$window" ]
}
wait_for 300 find_window || fail "no window titled Velmora within 30 s"
echo "smoke: window $window is up"

# The title as the window manager shows it (_NET_WM_NAME), which toolkits may decorate.
shown_title() { xprop -id "$1" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'; }
title=$(shown_title "$window")
[ "$title" = "Velmora" ] || fail "the window manager shows the title '$title', not 'Velmora'"
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
sleep 1

shot() { import -window root "$work/$1.png" || fail "screenshot $1 failed"; }
colours() { convert "$work/$1.png" -format %k info:; }
changed_pixels() {
  # compare prints the count of differing pixels on standard error; it exits 1 when they differ.
  compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 >/dev/null | cut -d' ' -f1 || true
}

# Takes screenshot $2 until it differs from screenshot $1 in at least 150 pixels (a blinking text
# cursor alone changes a few dozen; new text changes more), for up to 10 s: a busy machine may be
# slow to repaint.
shot_until_changed() {
  for ((try = 0; try < 20; try++)); do
    sleep 0.5
    shot "$2"
    changed=$(changed_pixels "$1" "$2")
    [ "$changed" -ge 150 ] && return 0
  done
  return 1
}

shot start
xdotool type --delay 60 'Smoke Test'
shot_until_changed start typed || fail "typing the name did not reach the window ($changed pixels changed)"
echo "smoke: typing changed $changed pixels"
xdotool key Return
shot_until_changed typed entered || fail "Enter did not add the player to the roster ($changed pixels changed)"
echo "smoke: Enter changed $changed pixels"

for name in start typed entered; do
  n=$(colours "$name")
  echo "smoke: $name.png has $n colours"
  [ "$n" -ge 16 ] || fail "$name.png is blank ($n colours)"
done

# The same name again must be refused with a message box of the program's title: proof that the
# first Enter added the player.
refusal=""
find_refusal() {
  refusal=$(xdotool search --onlyvisible --name '^Velmora$' 2>/dev/null | grep -vx "$window" | head -n 1)
  [ -n "$refusal" ]
}
refusal_gone() { ! xdotool search --onlyvisible --name '^Velmora$' 2>/dev/null | grep -qvx "$window"; }
xdotool key Return
wait_for 100 find_refusal || fail "adding the same name again showed no refusal, so the first Enter added nobody"
sleep 0.5
shot refused
echo "smoke: the same name again is refused in a message box"
xdotool key Return
wait_for 100 refusal_gone || fail "Enter did not close the refusal"

# The league has no file and an unsaved player: the title says so.
title=$(shown_title "$window")
[ "$title" = "без имени* — Velmora" ] || fail "with an unsaved player the title reads '$title'"
echo "smoke: the title reads '$title'"

# The question is a box of the program's title over the window; the save dialog any other window
# over it.
question=""
find_question() {
  question=$(xdotool search --onlyvisible --name '^Velmora$' 2>/dev/null | grep -vx "$window" | head -n 1)
  [ -n "$question" ]
}
dialog=""
find_dialog() {
  dialog=""
  local w
  for w in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
    [ "$w" = "$window" ] && continue
    xprop -id "$w" WM_TRANSIENT_FOR 2>/dev/null | grep -q 'window id' || continue
    dialog=$w
    return 0
  done
  return 1
}
ask_to_close() {
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  xdotool key alt+F4
  wait_for 100 find_question || fail "closing the window with an unsaved player did not ask the question"
  sleep 0.5
}

ask_to_close
shot question_cancel
xdotool key --window "$question" Escape 2>/dev/null || xdotool key Escape
sleep 1
kill -0 "$program_pid" 2>/dev/null || fail "answering Cancel ended the program"
xdotool search --onlyvisible --name 'Velmora$' 2>/dev/null | grep -qx "$window" || fail "answering Cancel closed the window"
echo "smoke: Cancel kept the window open"

ask_to_close
[ "$(colours question_cancel)" -ge 16 ] || fail "the question box is blank"
xdotool windowactivate --sync "$question" >/dev/null 2>&1 || true
xdotool key Return
# Сохранить on a league without a file: the save dialog, where the name is typed (a name that
# no earlier run left behind, so that no overwrite question comes in between).
rm -f "$work/smoke.vlm"
wait_for 100 find_dialog || fail "Сохранить showed no save dialog"
shot save_dialog
xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
sleep 0.5
xdotool type --delay 30 "$work/smoke.vlm"
xdotool key Return
exited() { ! kill -0 "$program_pid" 2>/dev/null; }
wait_for 100 exited || { shot after_save; fail "saving from the question did not end the program"; }
status=0
wait "$program_pid" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"
grep -qaF 'Smoke Test(Z)'$'\r' "$work/smoke.vlm" || fail "smoke.vlm was not saved with the player in it"
echo "smoke: Save wrote smoke.vlm and ended the program with status 0; screenshots in $work"
