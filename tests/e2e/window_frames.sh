#!/usr/bin/env bash
# The window frames under openbox: the main window (border icons system menu and minimize, a
# sizeable border), the version dialog and a message box (dialog border: close only, fixed size)
# tell the window manager so through the Motif window manager hints, and openbox's allowed
# actions follow where openbox reads them. openbox reads the hints' resize and move functions but
# not their minimize and maximize ones: it offers maximize to every window the user may resize
# and minimize to every window, so those two actions are printed, not required
# (window_frames_xfwm4.sh requires them under a window manager that reads them).
source "$(dirname "$0")/lib.sh"
build=${1:?usage: window_frames.sh BUILD_DIR}

e2e_start_title "$build"
main=$id
sleep 1

expect_motif() {  # id functions decorations what
  local got
  got=$(e2e_motif "$1")
  [ "$got" = "$2 $3" ] || e2e_fail "$4: Motif hints (functions decorations) $got, not $2 $3"
}

# Functions: resize 2, move 4, minimize 8, maximize 16, close 32. Decorations: border 2, resize
# handles 4, title 8, menu 16, minimize box 32, maximize box 64.
expect_motif "$main" 46 62 "main window"
e2e_has_action "$main" RESIZE && e2e_has_action "$main" MINIMIZE && e2e_has_action "$main" CLOSE ||
  e2e_fail "main window: allowed actions $(e2e_actions "$main")"
echo "main window allowed actions: $(e2e_actions "$main")"

# Opens a window with the main window's access key and checks its frame: move and close only.
# Prints its id.
expect_dialog_frame() {  # key window-name what
  e2e_focus "$main"
  xdotool key --clearmodifiers "$1"
  local id
  id=$(e2e_wait_window "$2")
  sleep 0.5
  expect_motif "$id" 36 26 "$3"
  ! e2e_has_action "$id" RESIZE && ! e2e_has_action "$id" MAXIMIZE_HORZ &&
    e2e_has_action "$id" CLOSE ||
    e2e_fail "$3: allowed actions $(e2e_actions "$id")"
  echo "$3 allowed actions: $(e2e_actions "$id")" >&2
  echo "$id"
}

about=$(expect_dialog_frame alt+a "Velmortaのﾊﾞｰｼﾞｮﾝ情報" "version dialog")
e2e_close_window "$about"
e2e_wait_gone "Velmortaのﾊﾞｰｼﾞｮﾝ情報" 5 || e2e_fail "Alt+F4 did not close the version dialog"
# The reset of the best time asks for confirmation in a message box.
expect_dialog_frame alt+t "確認" "message box" >/dev/null
xdotool key --clearmodifiers n
echo "window frames ok"
