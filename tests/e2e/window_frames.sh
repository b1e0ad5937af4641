#!/usr/bin/env bash
# The window frames under openbox: the main window (border icons system menu and minimize, a
# sizeable border), the version dialog and a message box (dialog border: close only, fixed size)
# tell the window manager so through the Motif window manager hints, and openbox's allowed
# actions follow where openbox reads them. openbox reads the hints' resize and move functions but
# not their minimize and maximize ones: it offers maximize to every window the user may resize
# and minimize to every window, so those two actions are printed, not required.
source "$(dirname "$0")/lib.sh"
build=${1:?usage: window_frames.sh BUILD_DIR}

e2e_start_xvfb 1024x768
e2e_start_wm
e2e_start_game "$build"
main=$(e2e_wait_window "Velmorta( - .*)?")
sleep 1

# Prints the functions and decorations of the window's Motif hints.
motif() {
  xprop -id "$1" _MOTIF_WM_HINTS | awk -F'= ' '{split($2, f, ", "); print f[2] + 0, f[3] + 0}'
}
actions() {
  xprop -id "$1" _NET_WM_ALLOWED_ACTIONS | sed 's/.*= //'
}
has_action() {  # id action
  actions "$1" | tr -d ' ' | tr ',' '\n' | grep -qx "_NET_WM_ACTION_$2"
}
expect_motif() {  # id functions decorations what
  local got
  got=$(motif "$1")
  [ "$got" = "$2 $3" ] || e2e_fail "$4: Motif hints (functions decorations) $got, not $2 $3"
}

# Functions: resize 2, move 4, minimize 8, maximize 16, close 32. Decorations: border 2, resize
# handles 4, title 8, menu 16, minimize box 32, maximize box 64.
expect_motif "$main" 46 62 "main window"
has_action "$main" RESIZE && has_action "$main" MINIMIZE && has_action "$main" CLOSE ||
  e2e_fail "main window: allowed actions $(actions "$main")"
echo "main window allowed actions: $(actions "$main")"

# Opens a window with the main window's access key and checks its frame: move and close only.
# Prints its id.
expect_dialog_frame() {  # key window-name what
  e2e_focus "$main"
  xdotool key --clearmodifiers "$1"
  local id
  id=$(e2e_wait_window "$2")
  sleep 0.5
  expect_motif "$id" 36 26 "$3"
  ! has_action "$id" RESIZE && ! has_action "$id" MAXIMIZE_HORZ && has_action "$id" CLOSE ||
    e2e_fail "$3: allowed actions $(actions "$id")"
  echo "$3 allowed actions: $(actions "$id")" >&2
  echo "$id"
}

about=$(expect_dialog_frame alt+a "Velmortaのﾊﾞｰｼﾞｮﾝ情報" "version dialog")
e2e_close_window "$about"
for i in $(seq 100); do [ -z "$(e2e_find_window "Velmortaのﾊﾞｰｼﾞｮﾝ情報")" ] && break; sleep 0.05; done
# The reset of the best time asks for confirmation in a message box.
expect_dialog_frame alt+t "確認" "message box" >/dev/null
xdotool key --clearmodifiers n
echo "window frames ok"
