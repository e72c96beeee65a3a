#!/usr/bin/env bash
# The dialogs in a real X session (Xvfb, openbox, xdotool, ImageMagick), each opened from the
# keyboard at a 9 and an 11 point face and at twice the scale:
#   - no dialog asks the window manager for a maximise button (its Motif hints); the About box
#     and a message box are fixed in size, and the window manager offers neither maximising nor
#     resizing them: openbox's theme draws its three title buttons whatever a window asks, and a
#     click on the maximise one leaves them as they are (the same click maximises a resizable
#     window, which is how the place of the button was checked);
#   - the score dialog and the player's games dialog can be resized: made larger with xdotool
#     they take the new size;
#   - each is screenshot as it opens and, for the resizable ones, larger, so that the race strip,
#     the "Против рас" label and the title can be seen whole.
# Screenshots are left in WORK_DIR as <face>_<dialog>.png.
#
#   tests/smoke/dialogs.sh PROGRAM [WORK_DIR]
set -euo pipefail

program=${1:?usage: dialogs.sh PROGRAM [WORK_DIR]}
work=${2:-$(mktemp -d)}
mkdir -p "$work"
rm -rf "$work"/*.png "$work"/*.log "$work"/*.vlm "$work/display" "$work/data" "$work/config"
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_DATA_HOME"
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION QT_QPA_PLATFORMTHEME QT_SCALE_FACTOR QT_FONT_DPI
export QT_ENABLE_HIGHDPI_SCALING=0

fail() {
  echo "dialogs: FAILED: $*" >&2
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
  echo "dialogs: FAILED: missing ${missing[*]}; scripts/test.sh installs them" >&2
  exit 1
fi
[ -x "$program" ] || fail "no program at $program"

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
start_desktop dialogs 2000x1500

# A player with a long name, first in the standings, so that the titles and the captions are long too.
printf 'Wolves\r\n01.09.05  \xef\xee  30.09.05\r\n3\r\nKonstantin_Velikolepny(Z)\r\nBob(T)\r\nCid(P)\r\n3\r\n%s\r\n3:1\r\n%s\r\n2:2\r\n%s\r\n3:0\r\n' \
  'Konstantin_Velikolepny(Z)  VS  Bob(T)' 'Konstantin_Velikolepny(Z)  VS  Cid(P)' 'Bob(T)  VS  Cid(P)' >"$work/long.vlm"

shown_title() { xprop -id "$1" _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'; }
allowed() { xprop -id "$1" _NET_WM_ALLOWED_ACTIONS 2>/dev/null; }
# Whether the Motif hints the window manager draws the frame from ask for a maximise button: the
# decorations (the third number) hold MWM_DECOR_ALL (1) or MWM_DECOR_MAXIMIZE (0x40), or the
# window gives no decorations at all (flags without MWM_HINTS_DECORATIONS, 2), which means all.
maximise_button() {
  local hints flags decorations
  hints=$(xprop -id "$1" _MOTIF_WM_HINTS 2>/dev/null | sed -n 's/^_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = //p')
  [ -n "$hints" ] || return 0
  IFS=', ' read -r flags _ decorations _ <<<"$hints"
  (((flags & 2) == 0 || (decorations & 0x41) != 0))
}
size_of() { xwininfo -id "$1" | awk '/^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print w, h }'; }
# Clicks where openbox's theme draws the maximise button of window $1: the middle one of the three
# at the title bar's right end (each 16 pixels, the close button's right edge 4 from the frame's).
click_maximise() {
  local x y w
  read -r x y w <<<"$(xwininfo -id "$1" | awk '/Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
    /^ *Width:/ { w = $NF } END { print x, y, w }')"
  xdotool mousemove $((x + w - 27)) $((y - 10)) click 1
  xdotool mousemove 0 0
}

program_pid=""
window=""
dialog=""
# The window of the program titled exactly $1 that is not the main window.
find_dialog() {
  dialog=""
  local w
  for w in $(xdotool search --onlyvisible --pid "$program_pid" --name '.' 2>/dev/null); do
    [ "$w" = "$window" ] && continue
    case "$(shown_title "$w")" in $1) dialog=$w; return 0 ;; esac
  done
  return 1
}
dialog_gone() { ! xdotool search --onlyvisible --pid "$program_pid" --name '.' 2>/dev/null | grep -qvx "$window"; }

# Checks dialog $2 (its title a pattern) opened by keys $3..., fixed or resizable ($1), and takes
# its screenshots as <face>_<name>.
check_dialog() {
  local kind=$1 name=$2 pattern=$3
  shift 3
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  xdotool key "$@"
  wait_for 100 find_dialog "$pattern" || fail "$face: $* opened no dialog titled '$pattern'"
  sleep 0.5
  local actions
  actions=$(allowed "$dialog")
  echo "dialogs: $face $name: '$(shown_title "$dialog")' $(size_of "$dialog"); $(xprop -id "$dialog" _MOTIF_WM_HINTS)"
  maximise_button "$dialog" && fail "$face: the $name has a maximise button ($(xprop -id "$dialog" _MOTIF_WM_HINTS))"
  # With its frame, so that the title bar's buttons show.
  import -frame -window "$dialog" "$work/${face}_$name.png" 2>/dev/null || fail "$face: no screenshot of the $name"
  if [ "$kind" = fixed ]; then
    case "$actions" in *_NET_WM_ACTION_RESIZE* | *MAXIMIZE*) fail "$face: the $name can be resized ($actions)" ;; esac
    # The button the theme draws anyway does nothing.
    local before
    before=$(size_of "$dialog")
    click_maximise "$dialog"
    sleep 0.5
    [ "$(size_of "$dialog")" = "$before" ] || fail "$face: the $name was maximised to $(size_of "$dialog")"
  else
    case "$actions" in *_NET_WM_ACTION_RESIZE*) ;; *) fail "$face: the $name cannot be resized ($actions)" ;; esac
    local w h grown
    read -r w h <<<"$(size_of "$dialog")"
    xdotool windowsize "$dialog" $((w + 160)) $((h + 120))
    grown() { [ "$(size_of "$dialog")" = "$((w + 160)) $((h + 120))" ]; }
    wait_for 50 grown || fail "$face: the $name made larger is $(size_of "$dialog"), not $((w + 160)) $((h + 120))"
    sleep 0.3
    import -frame -window "$dialog" "$work/${face}_${name}_larger.png" 2>/dev/null || fail "$face: no screenshot"
  fi
  xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
  xdotool key Escape
  wait_for 50 dialog_gone || fail "$face: Escape did not close the $name"
}

for face in 9pt 11pt 2x; do
  rm -rf "$XDG_CONFIG_HOME"
  mkdir -p "$XDG_CONFIG_HOME"
  case $face in
  9pt) settings=() ;;
  11pt) settings=(QT_FONT_DPI=118) ;;
  2x) settings=(QT_SCALE_FACTOR=2) ;;
  esac
  (cd "$work" && exec env "${settings[@]}" QT_QPA_PLATFORM=xcb "$program" long.vlm) >"$work/program_$face.log" 2>&1 &
  program_pid=$!
  started+=("$program_pid")
  find_window() {
    kill -0 "$program_pid" 2>/dev/null || fail "$face: the program ended before showing its window"
    window=$(xdotool search --onlyvisible --name '^long\.vlm — Velmora$' 2>/dev/null | head -n 1)
    [ -n "$window" ]
  }
  wait_for 300 find_window || fail "$face: no window within 30 s"
  sleep 0.5

  check_dialog fixed about 'About...' F1
  check_dialog resizable score 'Счет' ctrl+2 Return
  check_dialog resizable player_games 'Все игры данного игрока: Konstantin_Velikolepny' ctrl+3 Return
  # The same name again: refused in a message box titled as the program.
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  xdotool key ctrl+1
  sleep 0.3
  xdotool type --delay 20 Bob
  check_dialog fixed message 'Velmora' Return

  kill "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
done
echo "dialogs: passed; screenshots in $work"
