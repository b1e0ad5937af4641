#!/usr/bin/env bash
# The window frames under xfwm4, a window manager that honours the Motif hints' functions: the
# main window (border icons system menu and minimize, a sizeable border) may be minimized,
# resized and closed but not maximized; the version dialog and a message box (dialog border)
# may only be moved and closed, and the version dialog's caption shows whole: its ink in the
# dialog's title bar is as wide as that of the same caption on the wide main window. A maximized
# state saved in the INI file comes back maximized although the main window has no maximize
# box, and once the window is normal again it cannot be maximized.
source "$(dirname "$0")/lib.sh"
build=${1:?usage: window_frames_xfwm4.sh BUILD_DIR}

e2e_start_xvfb 1024x768
e2e_start_wm xfwm4
e2e_start_game "$build"
main=$(e2e_wait_window "Velmorta( - .*)?")
sleep 1

# Fails unless the window's allowed actions hold every action of the first list (blank
# separated) and none of the second.
expect_actions() {  # id allowed forbidden what
  local action
  for action in $2; do
    e2e_has_action "$1" "$action" || e2e_fail "$4: $action not allowed: $(e2e_actions "$1")"
  done
  for action in $3; do
    e2e_has_action "$1" "$action" && e2e_fail "$4: $action allowed: $(e2e_actions "$1")"
  done
  echo "$4 allowed actions: $(e2e_actions "$1")"
}
maximize="MAXIMIZE_HORZ MAXIMIZE_VERT"

expect_actions "$main" "MINIMIZE RESIZE CLOSE" "$maximize" "main window"

e2e_focus "$main"
xdotool key --clearmodifiers alt+a
caption="Velmortaのﾊﾞｰｼﾞｮﾝ情報"
about=$(e2e_wait_window "$caption")
sleep 0.5
expect_actions "$about" "CLOSE" "MINIMIZE $maximize RESIZE" "version dialog"
dialog_ink=$(e2e_caption_ink "$about" "$E2E_DIR/about")
e2e_close_window "$about"
e2e_wait_gone "$caption" 5 || e2e_fail "Alt+F4 did not close the version dialog"

# The same caption on the main window, where there is room for it.
e2e_focus "$main"
main_name=$(xprop -id "$main" _NET_WM_NAME | sed -n 's/^[^=]*= "\(.*\)"$/\1/p')
xprop -id "$main" -f _NET_WM_NAME 8u -set _NET_WM_NAME "$caption"
sleep 0.3
whole_ink=$(e2e_caption_ink "$main" "$E2E_DIR/main")
xprop -id "$main" -f _NET_WM_NAME 8u -set _NET_WM_NAME "$main_name"
echo "version dialog caption: $dialog_ink px of ink, $whole_ink px whole"
[ "$whole_ink" -gt 0 ] && [ "$dialog_ink" -eq "$whole_ink" ] ||
  e2e_fail "the version dialog's caption is cut: $dialog_ink px of its $whole_ink px"

# The reset of the best time asks for confirmation in a message box.
e2e_focus "$main"
xdotool key --clearmodifiers alt+t
box=$(e2e_wait_window "確認")
sleep 0.5
expect_actions "$box" "CLOSE" "MINIMIZE $maximize RESIZE" "message box"
xdotool key --clearmodifiers n
e2e_close_window "$main"
e2e_wait_exit || e2e_fail "the game did not end cleanly"

# A maximized record: maximized state, then the restored rectangle.
printf '[Bounds]\r\nForm1.Bounds=2,-32000,-32000,-8,-8,100,80,520,560\r\n' >"$E2E_DIR/velmorta.ini"
e2e_start_game "$build"
main=$(e2e_wait_window "Velmorta( - .*)?")
is_maximized() {
  local state
  state=$(xprop -id "$main" _NET_WM_STATE)
  [[ $state == *_NET_WM_STATE_MAXIMIZED_VERT* && $state == *_NET_WM_STATE_MAXIMIZED_HORZ* ]]
}
not_maximized() { ! is_maximized; }
maximizable() { [ "$(e2e_motif "$main")" = "46 62" ]; }
e2e_until 5 0.05 is_maximized ||
  e2e_fail "the saved maximized state did not come back: $(xprop -id "$main" _NET_WM_STATE)"
wmctrl -i -r "$main" -b remove,maximized_vert,maximized_horz
e2e_until 5 0.05 not_maximized || e2e_fail "the window stayed maximized"
# The program takes the maximize function back once it hears the window is normal again.
e2e_until 5 0.05 maximizable ||
  e2e_fail "normal again, the main window's Motif hints are $(e2e_motif "$main"), not 46 62"
# xfwm4 reads the changed hints but keeps the allowed actions it published while the window was
# maximized, so what it does is checked: the request that maximized the window at its start is
# refused now.
wmctrl -i -r "$main" -b add,maximized_vert,maximized_horz
sleep 1
is_maximized && e2e_fail "the main window, normal again, could be maximized"
echo "window frames under xfwm4 ok"
