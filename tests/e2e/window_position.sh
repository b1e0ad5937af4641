#!/usr/bin/env bash
# The main window keeps its size and state across a restart. Under Xvfb with openbox, the game
# is maximized and closed: its INI file (beside the executable, so the executable is copied into
# a scratch run folder) must hold a maximized record with the restored rectangle. Started again,
# the game must open maximized, and leaving the maximized state must give back the size the
# window had before it was maximized. A record whose normal rectangle is empty opens the designed
# window and keeps its minimized and maximized positions; one of negative or too small an extent
# never gives a client smaller than the designed one; a window resized, moved and minimized
# in quick succession saves the rectangle it had last. Last, an INI file that cannot be written
# is reported in an error box at exit, after which the game still ends cleanly with its record
# file untouched.
# Usage: window_position.sh BUILD_DIR
set -euo pipefail

build=$(cd "${1:?usage: window_position.sh BUILD_DIR}" && pwd)
source "$(dirname "$0")/lib.sh"

screen_w=1024
screen_h=768
ini="$E2E_DIR/velmorta.ini"  # beside the executable
record_file="$E2E_DIR/run/BestTime.dat"

fail() {
  e2e_screenshot "$build/window_position-failure.png" 2>/dev/null &&
    echo "screenshot: $build/window_position-failure.png"
  if [ -f "$ini" ]; then
    echo "--- velmorta.ini"
    cat "$ini"
  fi
  echo "--- game output"
  cat "$E2E_DIR/stderr.txt" "$E2E_DIR/stdout.txt" 2>/dev/null || true
  e2e_fail "window_position: $*"
}

e2e_start_xvfb "${screen_w}x${screen_h}"
e2e_start_wm

# ---- the game
start_game() {
  e2e_start_game "$build"
}

# Prints the id of the game's visible top-level window; fails when none appears.
game_window() {
  local id
  id=$(timeout 20 xdotool search --sync --onlyvisible --pid "$GAME_PID" 2>/dev/null | head -n 1) ||
    true
  [ -n "$id" ] && echo "$id"
}

# Prints the id of a window captioned "エラー" (found by the window manager's list: a message
# box need not carry the game's process id).
error_box() {
  wmctrl -l | awk '{ id = $1; sub(/^[^ ]+ +[^ ]+ +[^ ]+ /, ""); if ($0 == "エラー") { print id; found = 1; exit } }
                   END { exit !found }'
}

is_maximized() {
  local state
  state=$(xprop -id "$1" _NET_WM_STATE 2>/dev/null) || return 1
  [[ $state == *_NET_WM_STATE_MAXIMIZED_VERT* && $state == *_NET_WM_STATE_MAXIMIZED_HORZ* ]]
}

# Sets WIDTH and HEIGHT to the window's size.
geometry() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
}

has_size() {
  geometry "$1"
  [ "$WIDTH" -eq "$2" ] && [ "$HEIGHT" -eq "$3" ]
}

# Closes the window as its close button would and waits for a clean exit.
close_game() {
  wmctrl -i -c "$1"
  local status=0
  e2e_wait_exit 10 || status=$?
  [ "$status" -eq 0 ] || fail "the game exited with status $status"
}

# ---- first run: no INI file yet; maximize, then close
rm -f "$ini"
start_game
window=$(game_window) || fail "the game's window did not appear"
sleep 1
is_maximized "$window" && fail "the first run opened maximized"
geometry "$window"
normal_w=$WIDTH
normal_h=$HEIGHT

wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
e2e_until 5 0.1 is_maximized "$window" || fail "the window manager did not maximize the window"
# Let the game see the new state before it is asked to close.
sleep 1
close_game "$window"

[ -f "$ini" ] || fail "no INI file beside the executable"
tr -d '\r' <"$ini" | grep -qx '\[Bounds\]' || fail "no section Bounds in the INI file"
# A new INI file ends its lines as the system's own INI writer does.
[ "$(grep -c $'\r$' "$ini")" -eq "$(wc -l <"$ini")" ] || fail "the new INI file's lines do not end in CR LF"
record=$(sed -n 's/^Form1\.Bounds=//p' "$ini" | tr -d '\r')
[[ $record =~ ^2(,-?[0-9]+){8}$ ]] || fail "the record is not a maximized one: '$record'"
IFS=, read -r _ _ _ _ _ left top right bottom <<<"$record"
# The restored rectangle, not the maximized one: the outer frame of the normal window.
((right - left >= normal_w && right - left < screen_w)) ||
  fail "the record's restored width $((right - left)) is not the normal window's ($normal_w)"
((bottom - top >= normal_h && bottom - top < screen_h)) ||
  fail "the record's restored height $((bottom - top)) is not the normal window's ($normal_h)"

# ---- second run: opens maximized and keeps its normal size underneath
start_game
window=$(game_window) || fail "the game's window did not appear"
e2e_until 5 0.1 is_maximized "$window" || fail "the game did not reopen maximized"
geometry "$window"
((WIDTH > screen_w * 9 / 10 && HEIGHT > screen_h * 8 / 10)) ||
  fail "the maximized window is only ${WIDTH}x${HEIGHT} on a ${screen_w}x${screen_h} screen"

wmctrl -i -r "$window" -b remove,maximized_vert,maximized_horz
e2e_until 5 0.1 has_size "$window" "$normal_w" "$normal_h" ||
  fail "restored to ${WIDTH}x${HEIGHT}, not to the normal ${normal_w}x${normal_h}"
sleep 1
close_game "$window"
record=$(sed -n 's/^Form1\.Bounds=//p' "$ini" | tr -d '\r')
[[ $record =~ ^0(,-?[0-9]+){8}$ ]] || fail "closed normal, the record is '$record'"

# ---- a record whose normal rectangle is empty: the designed window, and the minimized and
# maximized positions as they were read
printf '[Bounds]\r\nForm1.Bounds=0,-32000,-32000,-8,-8,100,100,100,100\r\n' >"$ini"
start_game
window=$(game_window) || fail "the game's window did not appear"
e2e_until 5 0.1 has_size "$window" "$normal_w" "$normal_h" ||
  fail "an empty saved rectangle gave ${WIDTH}x${HEIGHT}, not the designed ${normal_w}x${normal_h}"
sleep 1
close_game "$window"
record=$(sed -n 's/^Form1\.Bounds=//p' "$ini" | tr -d '\r')
[[ $record =~ ^0,-32000,-32000,-8,-8(,-?[0-9]+){4}$ ]] ||
  fail "the minimized and maximized positions were not written back: '$record'"
IFS=, read -r _ _ _ _ _ left top right bottom <<<"$record"
((right - left >= normal_w && bottom - top >= normal_h)) ||
  fail "after an empty rectangle the saved one is $((right - left))x$((bottom - top))"

# ---- records of negative, zero or too small an extent: never a client smaller than the designed
# one on a screen that holds it; a side of the record that is large enough is kept
for rect in 600,100,100,700 100,100,700,50 300,300,200,200 100,100,150,120; do
  printf '[Bounds]\r\nForm1.Bounds=0,-1,-1,-1,-1,%s\r\n' "$rect" >"$ini"
  start_game
  window=$(game_window) || fail "the game's window did not appear"
  sleep 1
  geometry "$window"
  ((WIDTH >= normal_w && HEIGHT >= normal_h)) ||
    fail "the saved rectangle $rect gave ${WIDTH}x${HEIGHT}, less than the designed ${normal_w}x${normal_h}"
  IFS=, read -r left top right bottom <<<"$rect"
  if ((right - left > normal_w + 100)); then
    ((WIDTH > normal_w)) || fail "the saved rectangle $rect lost its width: ${WIDTH}x${HEIGHT}"
  fi
  if ((bottom - top > normal_h + 100)); then
    ((HEIGHT > normal_h)) || fail "the saved rectangle $rect lost its height: ${WIDTH}x${HEIGHT}"
  fi
  close_game "$window"
done

# ---- resized, moved and minimized at once, then closed minimized: the saved rectangle is the
# one the window had last while normal
start_game
window=$(game_window) || fail "the game's window did not appear"
sleep 1
xdotool windowsize "$window" 450 480
sleep 0.3
xdotool windowmove "$window" 100 80
sleep 0.05
eval "$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print "client_x=" $4}
                                       /Absolute upper-left Y/ {print "client_y=" $4}')"
xdotool windowminimize "$window"
sleep 1
close_game "$window"
record=$(sed -n 's/^Form1\.Bounds=//p' "$ini" | tr -d '\r')
IFS=, read -r state _ _ _ _ left top right bottom <<<"$record"
[ "$state" = 1 ] || fail "closed minimized, the record is '$record'"
((left < client_x && client_x - left < 20 && top < client_y && client_y - top < 60)) ||
  fail "the saved rectangle $left,$top does not frame the moved window at $client_x,$client_y"
((right - left >= 450 && right - left < 480 && bottom - top >= 480 && bottom - top < 540)) ||
  fail "the saved rectangle is $((right - left))x$((bottom - top)), not the resized window's"

# ---- an INI file that cannot be written: reported at exit, and nothing else is lost
rm -f "$ini"
mkdir "$ini"
cp "$build/run/BestTime.dat" "$E2E_DIR/BestTime.before"
start_game
window=$(game_window) || fail "the game's window did not appear"
sleep 1
wmctrl -i -c "$window"
e2e_until 20 0.1 error_box >/dev/null || fail "no error box when the INI file could not be written"
box=$(error_box)
xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
xdotool key Return
status=0
e2e_wait_exit 10 || status=$?
[ "$status" -eq 0 ] || fail "after the error box the game exited with status $status"
[ -d "$ini" ] || fail "the unwritable INI file was replaced"
cmp -s "$record_file" "$E2E_DIR/BestTime.before" || fail "BestTime.dat changed"

echo "window_position: ok"
