#!/usr/bin/env bash
# The whole game in the real program, with the test driver at the arrow keys: the title with its
# picture and record caption; Space starts a race that the driver finishes in three laps; the
# better time is shown with the new-record caption and stored in BestTime.dat; Space returns to
# the title with the new caption; the retire command returns from a race to the title; the reset
# command, answered Yes, writes 59:59.99; the readme and version dialogs open from the menu.
# e2e: long
source "$(dirname "$0")/lib.sh"
build=${1:?usage: whole_game.sh BUILD_DIR}

reset_record=3b0000003b00000063000000 # 59:59.99
# The record caption of a time, as the window's caption shows it.
caption_of() {
  local sep="."
  [ "$3" -lt 10 ] && sep=".0"
  echo "Velmorta - 最高ﾀｲﾑ $1分$2$sep$3秒"
}

# Opens a dialog from the main window with the menu key KEY, waits for its window TITLE, shoots
# it to FILE and closes it with Enter; WHAT names it in the failure message.
open_and_close_dialog() {
  local key=$1 title=$2 file=$3 what=$4 dialog i
  e2e_focus "$id"
  xdotool key --clearmodifiers "$key"
  dialog=$(e2e_wait_window "$title")
  sleep 0.5
  e2e_screenshot "$file"
  e2e_focus "$dialog"
  xdotool key Return
  e2e_wait_gone "$title" 5 || e2e_fail "Enter did not close $what"
}

# The race at eight times the pace (sent_runs.sh replays a whole race at the real pace and checks
# its length), the rest of the game at the real pace.
export VELMORTA_AUTOPILOT_SPEED=8
E2E_PROGRAM=velmorta_autopilot e2e_start_title "$build"
reset_caption=$(caption_of 59 59 99)
[ "$(e2e_record_bytes)" = "$reset_record" ] || e2e_fail "the run folder's record is not 59:59.99"
strip_y=$((gy - 32 + 6))

e2e_until 5 0.1 e2e_shows_title "$E2E_DIR/title.png" || e2e_fail "no title picture"

# ---- a race to the end
e2e_tap space
echo "racing (three laps take the driver about a quarter of a minute at eight times the pace)"
e2e_until 60 0.2 e2e_record_changed "$reset_record" || e2e_fail "no record was stored within 60 s"
kill -USR2 "$GAME_PID"
bytes=$(e2e_record_bytes)
[ "${#bytes}" -eq 24 ] || e2e_fail "BestTime.dat holds ${#bytes} hex digits, not 24: $bytes"
min=$(e2e_le32 "${bytes:0:8}")
sec=$(e2e_le32 "${bytes:8:8}")
cent=$(e2e_le32 "${bytes:16:8}")
echo "finished in $min:$sec.$cent"
[ "$sec" -lt 60 ] && [ "$cent" -lt 100 ] || e2e_fail "stored time $min:$sec.$cent is no clock time"
new_caption=$(caption_of "$min" "$sec" "$cent")
e2e_wait_name "$id" "^$new_caption\$" 5 >/dev/null
sleep 0.5
ending="$E2E_DIR/ending.png"
e2e_screenshot "$ending"
# The new-record caption ("新記録！", gold letters on a plate) in the middle of the course.
gold=$(e2e_count "$ending" $((gx + 80)) $((gy + 140)) 230 80 'r>0.85&&g>0.6&&b<0.3')
[ "$gold" -gt 800 ] || e2e_fail "no new-record caption at the ending ($gold gold pixels)"

# The retire command: Alt+R highlights the retire item (R is shared with the readme item), Enter
# runs it, and the title comes back; shot into FILE.
retire_to_title() {
  xdotool key --clearmodifiers alt+r
  sleep 0.1
  xdotool key Return
  e2e_until 5 0.1 e2e_shows_title "$1" || e2e_fail "the retire command did not return to the title"
}

# ---- back to the title, which shows the new record. The title begins about 16 ms after the
# ending's frame saw Space, and Space still held then starts the next race at once; so the press
# is shorter than a frame, and repeated until a frame has seen it. Pressed again on a title not
# yet seen, Space starts a race: so the title's navy ground is watched straight from the server
# from before each press, which a screenshot after it could miss on a loaded machine (a suite run
# once saw the race after the title, the title unseen within the two seconds it was given).
short_space_to_title() {
  e2e_watch_title 2
  # One xdotool for both, so that the press lasts 5 ms and not as long as a program start.
  xdotool keydown space sleep 0.005 keyup space
  wait "$E2E_WATCH"
}
e2e_until 30 0 short_space_to_title || e2e_fail "Space at the ending did not return to the title"
[ "$(xdotool getwindowname "$id")" = "$new_caption" ] || e2e_fail "the title lost the new record"
# A press that xdotool, held up on a loaded machine, let go only after the title's first frame
# starts the next race from it, as Space held should: the retire command brings the title back.
if ! e2e_shows_title "$E2E_DIR/title-again.png"; then
  echo "the press lasted into the title, which started a race: retiring to the title"
  retire_to_title "$E2E_DIR/title-again.png"
fi

# ---- retire from a race
e2e_tap space
sleep 2.5
e2e_screenshot "$E2E_DIR/retire-before.png"
e2e_is_title "$E2E_DIR/retire-before.png" && e2e_fail "Space on the title did not start the second race"
retire_to_title "$E2E_DIR/retired.png"
[ "$(e2e_record_bytes)" = "$bytes" ] || e2e_fail "retiring changed the record"

# ---- reset the record: the confirmation, answered Yes
xdotool key --clearmodifiers alt+t
confirm=$(e2e_wait_window "確認")
sleep 0.3
e2e_screenshot "$E2E_DIR/confirm.png"
e2e_focus "$confirm"
xdotool key y
e2e_wait_name "$id" "^$reset_caption\$" 5 >/dev/null
[ "$(e2e_record_bytes)" = "$reset_record" ] || e2e_fail "the reset did not write 59:59.99"

# ---- the readme and the version
open_and_close_dialog alt+r "VelmortaのReadme" "$E2E_DIR/readme.png" "the readme"
open_and_close_dialog alt+a "Velmortaのﾊﾞｰｼﾞｮﾝ情報" "$E2E_DIR/about.png" "the version dialog"

e2e_close_window "$id"
e2e_wait_exit 10 || e2e_fail "the program ended with status $?"
echo "whole game ok (screenshots in $E2E_DIR when kept)"
