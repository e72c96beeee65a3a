#!/usr/bin/env bash
# 42 scores typed into a 12-player league, keyboard only, in a real X session (Xvfb, openbox,
# xdotool), as a person types them: the page keys bring the games page up with its first game
# selected, then for each game Enter opens the score dialog, two digits choose the score and Enter
# confirms it, which selects the next unplayed game. The script waits for each dialog to have the keyboard
# before it types into it, and for the window to have it back, as a person looks before typing.
# The 42 scores must take under 10 seconds and land where they belong: Ctrl+S saves the league to
# its own file, which is then read back.
#
#   tests/smoke/typing_speed.sh PROGRAM [WORK_DIR [BASELINE_PROGRAM]]
#
# With BASELINE_PROGRAM (a build of the program before typed scores), the same 42 scores are also
# entered there, the fastest way its keyboard allows (Enter, Home and the arrow keys in the score
# list, Enter, the arrow down to the next game), and both times are printed. Screenshots and logs
# are left in WORK_DIR.
set -euo pipefail

program=${1:?usage: typing_speed.sh PROGRAM [WORK_DIR [BASELINE_PROGRAM]]}
work=${2:-$(mktemp -d)}
baseline=${3:-}
limit_ms=10000
scores=42
mkdir -p "$work"
rm -rf "$work"/*.png "$work"/*.log "$work"/*.vlm "$work/display" "$work/data" "$work/config"
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION QT_QPA_PLATFORMTHEME QT_SCALE_FACTOR QT_FONT_DPI

fail() {
  echo "typing_speed: FAILED: $*" >&2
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
  echo "typing_speed: FAILED: missing ${missing[*]}; scripts/test.sh installs them" >&2
  exit 1
fi
[ -x "$program" ] || fail "no program at $program"

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
start_desktop typing_speed 1280x1024

# Twelve players and their 66 unplayed games in the order the program pairs them (each new
# player against every earlier one), as the program writes a league: Windows-1251, CR LF.
names=(Ann Bob Cid Dan Eve Fay Gus Hal Ivy Jon Kim Lou)
races=(Z T P R Z T P R Z T P R)
write_league() {
  local i j
  {
    printf 'Wolves\r\n01.09.05  \xef\xee  30.09.05\r\n12\r\n'
    for ((i = 0; i < 12; i++)); do printf '%s(%s)\r\n' "${names[i]}" "${races[i]}"; done
    printf '66\r\n'
    for ((j = 1; j < 12; j++)); do
      for ((i = 0; i < j; i++)); do
        printf '%s(%s)  VS  %s(%s)\r\n0:0\r\n' "${names[i]}" "${races[i]}" "${names[j]}" "${races[j]}"
      done
    done
  } >"$1"
}

# The scores typed, in turn: every one of the sixteen choices comes up.
typed=(32 21 30 12 03 31 23 10 01 02 13 20 33 22 11 00)
# Their places in the score list (3:0 first), for the baseline's arrow keys.
place() {
  case $1 in 30) echo 0 ;; 31) echo 1 ;; 32) echo 2 ;; 03) echo 3 ;; 13) echo 4 ;; 23) echo 5 ;; 20) echo 6 ;;
    21) echo 7 ;; 02) echo 8 ;; 12) echo 9 ;; 01) echo 10 ;; 10) echo 11 ;; 33) echo 12 ;; 22) echo 13 ;;
    11) echo 14 ;; 00) echo 15 ;; esac
}

shown_title() { xprop -id "$1" _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'; }
focused_title() { shown_title "$(xdotool getwindowfocus 2>/dev/null)"; }
# The window with the keyboard is the score dialog ("Счет"), or the main window again.
dialog_has_keys() { [ "$(focused_title)" = "Счет" ]; }
window_has_keys() {
  local title
  title=$(focused_title)
  [ "$title" = "league.vlm — Velmora" ] || [ "$title" = "league.vlm* — Velmora" ]
}

now_ms() { date +%s%3N; }
program_pid=""
window=""
start_program() {
  local run=$1 binary=$2
  write_league "$work/league.vlm"
  (cd "$work" && exec env QT_QPA_PLATFORM=xcb "$binary" league.vlm) >"$work/program_$run.log" 2>&1 &
  program_pid=$!
  started+=("$program_pid")
  find_window() {
    kill -0 "$program_pid" 2>/dev/null || fail "$run: the program ended before showing its window"
    window=$(xdotool search --onlyvisible --name '^league\.vlm — Velmora$' 2>/dev/null | head -n 1)
    [ -n "$window" ]
  }
  wait_for 300 find_window || fail "$run: no window titled 'league.vlm — Velmora' within 30 s"
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  wait_for 100 window_has_keys || fail "$run: the window never got the keyboard"
  sleep 0.5
}

# Saves with Ctrl+S, checks the file holds the scores typed, and ends the program (closing it,
# answering with Enter whatever it asks).
check_and_close() {
  local run=$1 before n expected=() got=()
  before=$(md5sum <"$work/league.vlm")
  xdotool key ctrl+s
  saved() { [ "$(md5sum <"$work/league.vlm")" != "$before" ]; }
  wait_for 100 saved || fail "$run: Ctrl+S did not save the league"
  sleep 0.3
  for ((n = 0; n < 66; n++)); do
    if ((n < scores)); then
      local t=${typed[n % ${#typed[@]}]}
      expected+=("${t:0:1}:${t:1:1}")
    else
      expected+=("0:0")
    fi
  done
  mapfile -t got < <(tail -n +17 "$work/league.vlm" | tr -d '\r' | awk 'NR % 2 == 0')
  [ "${got[*]}" = "${expected[*]}" ] ||
    fail "$run: the saved scores are '${got[*]}', not '${expected[*]}'"
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  xdotool key alt+F4
  # A question before closing (a build that asks one whatever was saved): Enter answers it.
  local question
  for ((n = 0; n < 50; n++)); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
    # No other window is no answer, not a failure (pipefail would end the script on grep's 1).
    question=$(xdotool search --onlyvisible --pid "$program_pid" --name '.' 2>/dev/null | grep -vx "$window" | head -n 1 || true)
    if [ -n "$question" ]; then
      xdotool windowactivate --sync "$question" >/dev/null 2>&1 || true
      xdotool key Return
      sleep 0.3
    fi
  done
  wait_for 50 sh -c "! kill -0 $program_pid 2>/dev/null" || fail "$run: the program did not end"
  wait "$program_pid" || true
}

# --- Typed scores ---------------------------------------------------------------------------------
start_program typed "$program"
# To the games page by every page key of Вид on the way, so that each must work in a real
# session: Ctrl+5, Ctrl+2, then 3, 2, 3, 2 by Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PgDown, Ctrl+PgUp.
# Anywhere else the first Enter opens no score dialog.
for keys in ctrl+5 ctrl+2 ctrl+Tab ctrl+shift+Tab ctrl+Next ctrl+Prior; do
  xdotool key "$keys"
  sleep 0.2
done
sleep 0.3
import -window "$window" "$work/typed_start.png" 2>/dev/null || true
started_ms=$(now_ms)
# (wait_for counts in `i`: the games are counted in `game`.)
for ((game = 0; game < scores; game++)); do
  xdotool key Return
  wait_for 50 dialog_has_keys || fail "typed: game $((game + 1)): Enter opened no score dialog"
  xdotool type --delay 12 "${typed[game % ${#typed[@]}]}"
  xdotool key Return
  wait_for 50 window_has_keys || fail "typed: game $((game + 1)): Enter did not close the score dialog"
done
typed_ms=$(($(now_ms) - started_ms))
import -window "$window" "$work/typed_end.png" 2>/dev/null || true
check_and_close typed
echo "typing_speed: $scores scores typed in $typed_ms ms ($((typed_ms / scores)) ms a score)"

# --- The baseline: the older build's fastest keyboard way ----------------------------------------
if [ -n "$baseline" ]; then
  [ -x "$baseline" ] || fail "no baseline program at $baseline"
  start_program baseline "$baseline"
  # Its games page by Ctrl+Tab, which its tabs took, and the first game selected by the arrows.
  xdotool key ctrl+Tab
  sleep 0.5
  xdotool key Down Up
  started_ms=$(now_ms)
  for ((game = 0; game < scores; game++)); do
    xdotool key Return
    wait_for 50 dialog_has_keys || fail "baseline: game $((game + 1)): Enter opened no score dialog"
    steps=$(place "${typed[game % ${#typed[@]}]}")
    keys=(Home)
    for ((k = 0; k < steps; k++)); do keys+=(Down); done
    xdotool key --delay 12 "${keys[@]}" Return
    wait_for 50 window_has_keys || fail "baseline: game $((game + 1)): Enter did not close the score dialog"
    xdotool key Down
  done
  baseline_ms=$(($(now_ms) - started_ms))
  check_and_close baseline
  echo "typing_speed: baseline, the same $scores scores in the older build: $baseline_ms ms ($((baseline_ms / scores)) ms a score)"
fi

((typed_ms < limit_ms)) || fail "$scores scores took $typed_ms ms, not under $limit_ms ms"
echo "typing_speed: passed; screenshots and logs in $work"
