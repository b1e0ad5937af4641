#!/usr/bin/env bash
# The menu's shared access key in a race: "ﾘﾀｲｱ(&R)" and "Readmeを読む(&R)" both answer R, so Alt+R
# only highlights, the first time the retire item and the second time the readme item, and Enter
# opens the readme; the race goes on behind the dialog and is still on after it closes. At the
# title, where the retire item is disabled, Alt+R opens the readme at once.
source "$(dirname "$0")/lib.sh"
build=${1:?usage: menu_access_keys.sh BUILD_DIR}

e2e_start_title "$build"
clock_x=$((gx + 90))
clock_y=$((gy - 32 + 6))

# ---- at the title R belongs to one enabled item
xdotool key --clearmodifiers alt+r
readme=$(e2e_wait_window "VelmortaのReadme")
e2e_focus "$readme"
xdotool key Return
e2e_wait_gone "VelmortaのReadme" 10 || e2e_fail "Enter did not close the readme"
e2e_focus "$id"
e2e_screenshot "$E2E_DIR/title.png"
e2e_is_title "$E2E_DIR/title.png" || e2e_fail "no title picture"

# ---- a race; its clock runs once "Go" is given
# Two shots 0.3 s apart: the race shows and its clock moved.
clock_runs() {
  e2e_screenshot "$E2E_DIR/race-a.png"
  sleep 0.3
  e2e_screenshot "$E2E_DIR/race-b.png"
  ! e2e_is_title "$E2E_DIR/race-b.png" &&
    e2e_differ "$E2E_DIR/race-a.png" "$E2E_DIR/race-b.png" "$clock_x" "$clock_y" 90 20
}
e2e_tap space
e2e_until 30 0.5 clock_runs || e2e_fail "Space on the title did not start a race with a running clock"

xdotool key --clearmodifiers alt+r
sleep 0.1
xdotool key --clearmodifiers alt+r
sleep 0.1
xdotool key Return
readme=$(e2e_wait_window "VelmortaのReadme")
# Out of the way of the main window's clock.
xdotool windowmove "$readme" 0 400 >/dev/null 2>&1 || true
sleep 0.5
e2e_screenshot "$E2E_DIR/readme-a.png"
sleep 1
e2e_screenshot "$E2E_DIR/readme-b.png"
e2e_differ "$E2E_DIR/readme-a.png" "$E2E_DIR/readme-b.png" "$clock_x" "$clock_y" 90 20 ||
  e2e_fail "the race clock stood still behind the readme"
e2e_is_title "$E2E_DIR/readme-b.png" && e2e_fail "Alt+R, Alt+R, Enter retired from the race"

e2e_focus "$readme"
xdotool key Return
e2e_wait_gone "VelmortaのReadme" 10 || e2e_fail "Enter did not close the readme"
e2e_focus "$id"
sleep 0.5
e2e_screenshot "$E2E_DIR/after-a.png"
sleep 0.5
e2e_screenshot "$E2E_DIR/after-b.png"
e2e_is_title "$E2E_DIR/after-b.png" && e2e_fail "the race ended when the readme closed"
e2e_differ "$E2E_DIR/after-a.png" "$E2E_DIR/after-b.png" "$clock_x" "$clock_y" 90 20 ||
  e2e_fail "the race clock stopped after the readme"

# ---- Alt+R and Enter: the highlighted retire item
xdotool key --clearmodifiers alt+r
sleep 0.1
xdotool key Return
e2e_until 10 0.1 e2e_shows_title "$E2E_DIR/retired.png" ||
  e2e_fail "Alt+R and Enter did not retire from the race"

e2e_close_window "$id"
e2e_wait_exit 10 || e2e_fail "the program ended with status $?"
echo "menu access keys ok"
