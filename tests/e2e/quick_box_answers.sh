#!/usr/bin/env bash
# A warning box answered the instant it shows never ends the program. With ready001.bmp a FIFO
# the race start opens a box; fifty times over, a fresh game has it answered with Enter at once.
# Each time the box's window must still exist afterwards, only hidden: SDL wakes its own wait
# with a message to that window over a second connection, which an immediate destruction could
# beat to the server, and the error would end the program. The game still runs and ends with
# status 0. Last, another program destroys that hidden window behind the game's back: the errors
# this brings are reported on stderr and the game still runs and ends cleanly. The fifty starts
# run ten at a time on five X servers side by side, and the window destroyed from outside on a
# sixth.
# Usage: quick_box_answers.sh BUILD_DIR [FIRST:LAST | outside]   (those tries, or the window
# destroyed from outside, alone; default: all of them)
source "$(dirname "$0")/lib.sh"
build=${1:?usage: quick_box_answers.sh BUILD_DIR [FIRST:LAST | outside]}

# Starts a fresh game whose race start meets the FIFO, answers its box at once; sets id and box.
answer_at_once() {
  rm -rf "$E2E_DIR/run"
  E2E_PREPARE='rm ready001.bmp && mkfifo ready001.bmp' e2e_start_game "$build"
  id=$(e2e_wait_window "Velmorta( - .*)?")
  e2e_wait_name "$id" "^Velmorta - " >/dev/null
  e2e_focus "$id"
  e2e_tap z
  box=$(e2e_wait_window "警告")
  xdotool key Return
  # On a busy machine the key may come before the box has the focus: then once more, focused.
  if ! e2e_wait_gone "警告" 4; then
    echo "try $1: the box was not answered at once; answered once more with the focus on it"
    e2e_focus "$box"
    xdotool key Return
    e2e_wait_gone "警告" 10 || e2e_fail "try $1: the box did not close"
  fi
  xwininfo -id "$box" 2>/dev/null | grep -q "Map State: IsUnMapped" ||
    e2e_fail "try $1: the answered box's window is gone, not hidden"
}

ends_cleanly() {
  kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "$1: the game ended: $(cat "$E2E_DIR/stderr.txt")"
  e2e_close_window "$id"
  local status=0
  e2e_wait_exit 10 || status=$?
  [ "$status" -eq 0 ] || e2e_fail "$1: the game ended with status $status: $(cat "$E2E_DIR/stderr.txt")"
}

if [ $# -lt 2 ]; then
  e2e_side_by_side "$0" "$build" 1:10 11:20 21:30 31:40 41:50 outside || e2e_fail "a run failed"
  echo "PASS"
  exit 0
fi
e2e_start_xvfb 1024x768
e2e_start_wm
if [ "$2" != outside ]; then
  for try in $(seq "${2%%:*}" "${2#*:}"); do
    answer_at_once "$try"
    sleep 0.3
    ends_cleanly "try $try"
  done
  echo "tries $2: each box answered at once; the game ran on and ended with status 0 each time"
  exit 0
fi

answer_at_once "last"
# The hidden window destroyed by another client; then events arrive while the game waits.
python3 - "$box" <<'EOF'
import ctypes, sys
x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
display = ctypes.c_void_p(x11.XOpenDisplay(None))
x11.XDestroyWindow(display, ctypes.c_ulong(int(sys.argv[1])))
x11.XSync(display, 0)
x11.XCloseDisplay(display)
EOF
e2e_focus "$id"
for i in $(seq 10); do
  xdotool mousemove --window "$id" $((20 + i * 10)) 100
  e2e_tap x
done
grep -q "the X server reported an error, ignored: BadWindow" "$E2E_DIR/stderr.txt" ||
  e2e_fail "no X error reported after the box's window was destroyed: $(cat "$E2E_DIR/stderr.txt")"
ends_cleanly "the box's window destroyed from outside"
echo "X errors reported, not fatal:"
head -n 3 "$E2E_DIR/stderr.txt" | sed 's/^/  /'
