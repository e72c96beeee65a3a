#!/usr/bin/env bash
# The window on a desktop, in a real X session (Xvfb, openbox, xdotool, ImageMagick), its settings
# folder in WORK_DIR:
#   1. `velmora wolves.vlm` opens the league in the window: the title reads "wolves.vlm — Velmora";
#      the window opens at its default size (as wide as every tab's caption needs, more than the
#      least 479; 531 plus the menu bar high) and place.
#   2. Stretched with xdotool, the window takes the new size and the roster list the room (a point
#      right of the default roster is the list's white after stretching, not before); made
#      smaller than the least, it stays at the least size (479 wide, the default height).
#   3. A double click on the title bar maximises it to the screen, another one restores it.
#   4. Closed (nothing unsaved, so nothing asked), it keeps its geometry: started again without a file it comes back at the
#      stretched size and place.
#   5. With QT_SCALE_FACTOR=2 it opens at twice the size, the games and results pages shown.
#   6. With an 11 point face (QT_FONT_DPI) it opens at the default height, wider for the tabs'
#      larger captions: the pages fit.
# Screenshots of each step (default, stretched, maximised, scaled, each page) are left in WORK_DIR.
#
#   tests/smoke/desktop.sh PROGRAM [WORK_DIR]
set -euo pipefail

program=${1:?usage: desktop.sh PROGRAM [WORK_DIR]}
work=${2:-$(mktemp -d)}
mkdir -p "$work"
rm -rf "$work"/*.png "$work"/*.log "$work"/*.vlm "$work/display" "$work/data" "$work/config" "$work/config2"
# The program's own data and settings folders, away from the user's.
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"
# No desktop named: Qt's own file dialogs, no desktop theme that would change the font.
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION QT_QPA_PLATFORMTHEME QT_SCALE_FACTOR QT_FONT_DPI
# Scaled only where a step asks for it: QT_FONT_DPI then enlarges the face alone.
export QT_ENABLE_HIGHDPI_SCALING=0

fail() {
  echo "desktop: FAILED: $*" >&2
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
need xwininfo x11-utils
need import imagemagick
need convert imagemagick
if [ ${#missing[@]} -gt 0 ]; then
  echo "desktop: FAILED: missing ${missing[*]}; scripts/test.sh installs them" >&2
  exit 1
fi
[ -x "$program" ] || fail "no program at $program"

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

screen_width=1600
screen_height=1500
start_desktop desktop "${screen_width}x${screen_height}"
xdotool mousemove 0 0

# A league of three players, two games scored, as the program writes it (Windows-1251, CR LF).
printf 'Wolves\r\n01.09.05  \xef\xee  30.09.05\r\n3\r\nAlpha(Z)\r\nBeta(T)\r\nGamma(P)\r\n3\r\n%s\r\n3:1\r\n%s\r\n0:0\r\n%s\r\n2:3\r\n' \
  'Alpha(Z)  VS  Beta(T)' 'Alpha(Z)  VS  Gamma(P)' 'Beta(T)  VS  Gamma(P)' >"$work/wolves.vlm"

shown_title() { xprop -id "$1" _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'; }
shot() { import -window "$window" "$work/$1.png" 2>/dev/null || fail "screenshot $1 failed"; }

program_pid=""
window=""
run=""
start_program() {
  run=$1
  shift
  (cd "$work" && exec env QT_QPA_PLATFORM=xcb "$program" "$@") >"$work/program_$run.log" 2>&1 &
  program_pid=$!
  started+=("$program_pid")
}

# The main window: the one whose title ends in Velmora and that is not a dialog of it.
find_window() {
  kill -0 "$program_pid" 2>/dev/null || fail "$run: the program ended before showing its window"
  window=""
  local w
  for w in $(xdotool search --onlyvisible --name 'Velmora$' 2>/dev/null); do
    xprop -id "$w" WM_TRANSIENT_FOR 2>/dev/null | grep -q 'window id' && continue
    window=$w
    return 0
  done
  return 1
}

# The window's client area as WIDTH HEIGHT X Y, X and Y on the screen (below the title bar).
geometry() {
  xwininfo -id "$window" | awk '
    /Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
    /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF }
    END { print w, h, x, y }'
}
size_is() { [ "$(geometry | cut -d' ' -f1-2)" = "$1 $2" ]; }

# The colour of one pixel of screenshot $1 at x $2, y $3, as ImageMagick names it.
pixel() { convert "$work/$1.png" -format "%[pixel:p{$2,$3}]" info:; }
is_white() { case "$(pixel "$@")" in white | "srgb(255,255,255)" | "srgba(255,255,255,1)") return 0 ;; *) return 1 ;; esac; }

# Closes the window with Alt+F4: the league was only looked at, so nothing is asked and the program
# ends with status 0.
close_window() {
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  xdotool key alt+F4
  wait_for 100 sh -c "! kill -0 $program_pid 2>/dev/null" || fail "$run: closing an unchanged league did not end the program"
  local status=0
  wait "$program_pid" || status=$?
  [ "$status" -eq 0 ] || fail "$run: the program ended with status $status"
}

# Shows page $1 (0 to 5) with Ctrl+Tab from the first page and takes screenshot $2.
page_shot() {
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  for ((p = 0; p < $1; p++)); do xdotool key ctrl+Tab; done
  sleep 0.5
  shot "$2"
  for ((p = 0; p < $1; p++)); do xdotool key ctrl+shift+Tab; done
  sleep 0.2
}

# --- 1: the league named on the command line, at the default size and place ----------------------
start_program command_line wolves.vlm
wait_for 300 find_window || fail "no window within 30 s"
title_names_league() { [ "$(shown_title "$window")" = "wolves.vlm — Velmora" ]; }
wait_for 100 title_names_league || fail "the title reads '$(shown_title "$window")', not 'wolves.vlm — Velmora'"
echo "desktop: 'velmora wolves.vlm' shows '$(shown_title "$window")'"
sleep 0.5
read -r width height left top <<<"$(geometry)"
[ "$width" -gt 479 ] && [ "$width" -le 900 ] && [ "$height" -gt 531 ] && [ "$height" -le 571 ] ||
  fail "the window opens at ${width}x${height}, not as wide as its tabs and 531 plus the menu bar high"
default_width=$width
default_height=$height
echo "desktop: opens at ${width}x${height} at $left,$top"
shot default
page_shot 1 default_games
page_shot 2 default_results
# Right of the roster at the least size: the league header's background, not the list.
xdotool windowsize "$window" 479 "$default_height"
wait_for 50 size_is 479 "$default_height" || fail "at the least width the window is $(geometry)"
sleep 0.5
shot least
probe_x=350
probe_y=300
is_white least "$probe_x" "$probe_y" && fail "least.png is white at $probe_x,$probe_y: the roster is wider than expected"

# --- 2: stretched, and not smaller than the default -----------------------------------------------
xdotool windowsize "$window" 900 700
wait_for 50 size_is 900 700 || fail "stretched to 900x700 the window is $(geometry)"
sleep 0.5
shot stretched
is_white stretched "$probe_x" "$probe_y" || fail "stretched, the roster list does not take the room ($(pixel stretched "$probe_x" "$probe_y") at $probe_x,$probe_y)"
page_shot 1 stretched_games
page_shot 2 stretched_results
echo "desktop: stretched to $(geometry | cut -d' ' -f1-2), the roster takes the room"
xdotool windowsize "$window" 300 200
sleep 1
read -r width height _ _ <<<"$(geometry)"
[ "$width" -ge 479 ] && [ "$height" -ge "$default_height" ] ||
  fail "made smaller the window is ${width}x${height}, below the least 479x$default_height"
echo "desktop: made smaller it stays at ${width}x${height}"
xdotool windowsize "$window" 900 700
wait_for 50 size_is 900 700 || fail "stretched again to 900x700 the window is $(geometry)"
xdotool windowmove "$window" 120 90
sleep 0.5
read -r _ _ stretched_left stretched_top <<<"$(geometry)"

# --- 3: maximised by a double click on the title bar, and back --------------------------------------
read -r width height left top <<<"$(geometry)"
xdotool mousemove $((left + width / 2)) $((top - 8)) click --repeat 2 --delay 80 1
xdotool mousemove 0 0
maximised() {
  local w h
  read -r w h _ _ <<<"$(geometry)"
  [ "$w" -ge $((screen_width - 20)) ] && [ "$h" -ge $((screen_height - 60)) ]
}
wait_for 50 maximised || fail "a double click on the title bar did not maximise the window ($(geometry))"
sleep 0.5
shot maximised
page_shot 1 maximised_games
page_shot 2 maximised_results
echo "desktop: maximised to $(geometry | cut -d' ' -f1-2)"
read -r width height left top <<<"$(geometry)"
xdotool mousemove $((left + width / 2)) $((top - 8)) click --repeat 2 --delay 80 1
xdotool mousemove 0 0
wait_for 50 size_is 900 700 || fail "a second double click did not restore the window ($(geometry))"

# --- 4: the geometry comes back -------------------------------------------------------------------
close_window
start_program geometry
wait_for 300 find_window || fail "the second start shows no window within 30 s"
sleep 0.5
read -r width height left top <<<"$(geometry)"
[ "$width" -eq 900 ] && [ "$height" -eq 700 ] && [ "$left" -eq "$stretched_left" ] && [ "$top" -eq "$stretched_top" ] ||
  fail "started again the window is ${width}x${height} at $left,$top, not 900x700 at $stretched_left,$stretched_top"
echo "desktop: started again at ${width}x${height} at $left,$top"
close_window

# --- 5: twice the scale, from the default geometry -------------------------------------------------
export XDG_CONFIG_HOME="$work/config2"
mkdir -p "$XDG_CONFIG_HOME"
export QT_SCALE_FACTOR=2
start_program scaled wolves.vlm
wait_for 300 find_window || fail "at QT_SCALE_FACTOR=2 no window within 30 s"
wait_for 100 title_names_league || fail "at QT_SCALE_FACTOR=2 the title reads '$(shown_title "$window")'"
sleep 0.5
read -r width height _ _ <<<"$(geometry)"
# Twice the default width, give or take the rounding of six tabs' captions at the larger size.
[ "$width" -ge $((2 * default_width - 24)) ] && [ "$width" -le $((2 * default_width + 24)) ] &&
  [ "$height" -ge $((2 * 531)) ] ||
  fail "at QT_SCALE_FACTOR=2 the window is ${width}x${height}, not twice ${default_width} wide and twice 531 plus the menu bar high"
echo "desktop: at QT_SCALE_FACTOR=2 it opens at ${width}x${height}"
shot scaled
page_shot 1 scaled_games
page_shot 2 scaled_results
page_shot 3 scaled_crosstable
close_window
unset QT_SCALE_FACTOR

# --- 6: an 11 point face (9 points at 118 dots per inch), still at the default size -----------------
rm -rf "$XDG_CONFIG_HOME"
mkdir -p "$XDG_CONFIG_HOME"
export QT_FONT_DPI=118
start_program large_font wolves.vlm
wait_for 300 find_window || fail "with an 11 point face no window within 30 s"
wait_for 100 title_names_league || fail "with an 11 point face the title reads '$(shown_title "$window")'"
sleep 0.5
read -r width height _ _ <<<"$(geometry)"
# The default height holds the pages only while they fit in it; the tabs' larger captions make
# the window wider.
[ "$width" -gt "$default_width" ] && [ "$height" -le 575 ] ||
  fail "with an 11 point face the window opens at ${width}x${height}: the pages do not fit the default height, or the tabs not their width"
echo "desktop: with an 11 point face it opens at ${width}x${height}"
shot large_font
page_shot 1 large_font_games
page_shot 2 large_font_results
close_window
unset QT_FONT_DPI
echo "desktop: passed; screenshots and logs in $work"
