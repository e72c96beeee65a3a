#!/usr/bin/env bash
# Recovery after a kill, as a user meets it: the built program in a real X session (Xvfb, openbox,
# xdotool), its data folder in WORK_DIR.
#   0. A reference: players and scores entered, the league saved under the save dialog as
#      expected.vlm, the window closed (saved, so nothing asked).
#   1. The same keystrokes, except that the league is saved as league.vlm half-way (after the first
#      score) and the last score comes after the save; a pause of over two seconds; kill -9.
#   2. Started again, the question is answered Yes: the title names league.vlm as unsaved, and
#      Ctrl+S (no dialog: the league knows its file) writes league.vlm, which must equal
#      expected.vlm byte for byte; the recovery file is gone. One more player, then SIGTERM at
#      once: the program ends by the signal and leaves the recovery file.
#   3. Started again, the question is answered No (Escape): the recovery file is gone, the window
#      holds a new league, league.vlm is untouched, and the window closes unasked with status 0.
#
#   tests/smoke/recovery.sh PROGRAM [WORK_DIR]
set -euo pipefail

program=${1:?usage: recovery.sh PROGRAM [WORK_DIR]}
work=${2:-$(mktemp -d)}
mkdir -p "$work"
rm -rf "$work"/*.png "$work"/*.log "$work"/*.vlm "$work/display" "$work/data" "$work/config"
# The program's own data and settings folders, away from the user's.
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"

fail() {
  echo "recovery: FAILED: $*" >&2
  [ -n "${DISPLAY:-}" ] && import -window root "$work/failure.png" 2>/dev/null
  for log in "$work"/*.log; do
    [ -s "$log" ] && { echo "--- $log" >&2; head -n 40 "$log" >&2; }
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
if [ ${#missing[@]} -gt 0 ]; then
  echo "recovery: FAILED: missing ${missing[*]}; scripts/test.sh installs them" >&2
  exit 1
fi
[ -x "$program" ] || fail "no program at $program"

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

start_desktop recovery 1024x768
# Away from every window, so that no tool tip opens over them.
xdotool mousemove 0 0

shown_title() { xprop -id "$1" _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'; }
shot() { import -window root "$work/$1.png" 2>/dev/null || true; }
recovery_files() { find "$XDG_DATA_HOME" -name '*.recovery' -type f 2>/dev/null; }
no_recovery_file() { [ -z "$(recovery_files)" ]; }
has_recovery_file() { [ -n "$(recovery_files)" ]; }

program_pid=""
window=""
run=0
start_program() {
  run=$1
  QT_QPA_PLATFORM=xcb "$program" >"$work/program$run.log" 2>&1 &
  program_pid=$!
  started+=("$program_pid")
}

# The main window: the one whose title ends in Velmora and that is not a dialog of it.
find_window() {
  kill -0 "$program_pid" 2>/dev/null || fail "run $run: the program ended before showing its window"
  window=""
  local w
  for w in $(xdotool search --onlyvisible --name 'Velmora$' 2>/dev/null); do
    xprop -id "$w" WM_TRANSIENT_FOR 2>/dev/null | grep -q 'window id' && continue
    window=$w
    return 0
  done
  return 1
}

# A window shown over the main window (a message box, a file dialog).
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
no_dialog() { ! find_dialog; }

activate() { xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true; }

# Keys for the window that has the focus, slowly enough for a loaded machine.
keys() {
  xdotool key --delay 120 "$@"
  sleep 0.3
}

add_player() {
  keys ctrl+a
  xdotool type --delay 40 "$1"
  keys Return
}

# On the games page, with the list focused: the focused row's score set from the score dialog,
# the score list moved down $1 places from its first score.
set_score() {
  keys Menu
  keys Down Return
  wait_for 100 find_dialog || fail "run $run: no score dialog"
  # The list opens at the game's current score; counted from the first score.
  keys Home
  for ((n = 0; n < $1; n++)); do keys Down; done
  keys Return
  wait_for 100 no_dialog || fail "run $run: the score dialog did not close"
}

# Ctrl+S on a league with no file: the save dialog, where the name is typed.
save_as() {
  activate "$window"
  keys ctrl+s
  wait_for 100 find_dialog || fail "run $run: Ctrl+S showed no save dialog"
  activate "$dialog"
  sleep 0.5
  xdotool type --delay 30 "$1"
  keys Return
  wait_for 100 no_dialog || fail "run $run: the save dialog did not close"
  wait_for 100 test -s "$1" || fail "run $run: $1 was not written"
}

# Players and two scores; the league saved as $1 between them when $2 is "between", at the end
# otherwise.
enter_league() {
  activate "$window"
  add_player Alpha
  add_player Beta
  add_player Gamma
  keys ctrl+Tab  # the games page
  # Into the game list: a click on its empty part below the rows, then the first game selected.
  xdotool mousemove --window "$window" 300 400 click 1
  xdotool mousemove 0 0
  keys End Home  # the first game selected (Space on a selected game would open its score dialog)
  set_score 1
  if [ "$2" = between ]; then
    save_as "$1"
    activate "$window"
  fi
  keys Down  # the second game
  set_score 3
  [ "$2" = between ] || save_as "$1"
}

# Closes the window: its league is saved or empty, so nothing is asked and the program ends with
# status 0.
close_window() {
  activate "$window"
  keys alt+F4
  wait_for 100 sh -c "! kill -0 $program_pid 2>/dev/null" || fail "run $run: closing did not end the program"
  local status=0
  wait "$program_pid" || status=$?
  [ "$status" -eq 0 ] || fail "run $run: the program ended with status $status"
}

kill_after_pause() {
  # The pause before the recovery write is about two seconds; three leave room.
  sleep 3
  wait_for 100 has_recovery_file || fail "run $run: no recovery file three seconds after the last change"
  shot "run${run}_before_kill"
  kill -9 "$program_pid"
  wait "$program_pid" 2>/dev/null || true
  echo "recovery: run $run killed with $(recovery_files | wc -l) recovery file(s) left"
}

# --- 0: the reference ---------------------------------------------------------------------------
start_program 0
wait_for 300 find_window || fail "run 0: no window within 30 s"
sleep 0.5
enter_league "$work/expected.vlm" end
close_window
no_recovery_file || fail "run 0: a clean exit left a recovery file"
# The keystrokes must have reached the league: three players, three games, two of them scored.
for entry in 'Alpha(Z)' 'Beta(Z)' 'Gamma(Z)'; do
  grep -qaF "$entry"$'\r' "$work/expected.vlm" || fail "run 0: expected.vlm lacks $entry"
done
games=$(grep -caE '^[0-9]:[0-9]'$'\r''$' "$work/expected.vlm" || true)
unplayed=$(grep -caE '^0:0'$'\r''$' "$work/expected.vlm" || true)
[ "$games" -eq 3 ] && [ "$unplayed" -eq 1 ] ||
  fail "run 0: expected.vlm should hold three games, two scored ($games games, $unplayed unplayed)"
echo "recovery: run 0 saved the reference league"

# --- 1: the same league, killed after the pause ---------------------------------------------------
start_program 1
wait_for 300 find_window || fail "run 1: no window within 30 s"
sleep 0.5
enter_league "$work/league.vlm" between
kill_after_pause
cmp -s "$work/league.vlm" "$work/expected.vlm" &&
  fail "run 1: league.vlm already holds the last score, so recovering would prove nothing"

# --- 2: accepted ----------------------------------------------------------------------------------
start_program 2
wait_for 300 find_window || fail "run 2: no window within 30 s"
wait_for 100 find_dialog || fail "run 2: no recovery question"
[ "$(shown_title "$dialog")" = "Velmora" ] || fail "run 2: the question is titled '$(shown_title "$dialog")'"
shot run2_question
activate "$dialog"
keys Return  # Yes, the default
wait_for 100 no_dialog || fail "run 2: the question did not close"
title_names_file() { case "$(shown_title "$window")" in league.vlm\**) return 0 ;; *) return 1 ;; esac; }
wait_for 50 title_names_file ||
  fail "run 2: the title reads '$(shown_title "$window")', not league.vlm with the unsaved marker"
echo "recovery: run 2 recovered into '$(shown_title "$window")'"
activate "$window"
keys ctrl+s
wait_for 100 sh -c "cmp -s '$work/league.vlm' '$work/expected.vlm'" ||
  fail "run 2: league.vlm saved after recovering differs from the league before the kill"
find_dialog && fail "run 2: Ctrl+S showed a dialog although the league knows its file"
wait_for 50 no_recovery_file || fail "run 2: saving left the recovery file"
title_saved() { case "$(shown_title "$window")" in league.vlm\**) return 1 ;; league.vlm*) return 0 ;; *) return 1 ;; esac; }
wait_for 50 title_saved || fail "run 2: after saving the title reads '$(shown_title "$window")'"
echo "recovery: run 2 saved the recovered league, equal to the league before the kill"
# The recovered league opens on the first page, the name field focused as at every start. One
# more player, and SIGTERM (a logout) as soon as the title shows the change: written at once,
# long before the pause is over, and the program ends by the signal.
activate "$window"
add_player Delta
wait_for 50 title_names_file || fail "run 2: adding a player did not mark the league unsaved"
kill -TERM "$program_pid"
status=0
wait "$program_pid" || status=$?
[ "$status" -eq 143 ] || fail "run 2: SIGTERM ended the program with status $status, not by the signal"
has_recovery_file || fail "run 2: SIGTERM left no recovery file"
echo "recovery: run 2 ended by SIGTERM with the recovery file written"

# --- 3: declined ----------------------------------------------------------------------------------
start_program 3
wait_for 300 find_window || fail "run 3: no window within 30 s"
wait_for 100 find_dialog || fail "run 3: no recovery question"
activate "$dialog"
keys Escape  # No
wait_for 100 no_dialog || fail "run 3: the question did not close"
wait_for 50 no_recovery_file || fail "run 3: declining left the recovery file"
[ "$(shown_title "$window")" = "Velmora" ] || fail "run 3: declining opened '$(shown_title "$window")'"
cmp -s "$work/league.vlm" "$work/expected.vlm" || fail "run 3: declining changed league.vlm"
echo "recovery: run 3 declined, the recovery file is gone"
close_window
echo "recovery: passed; screenshots and logs in $work"
