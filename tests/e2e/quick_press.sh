#!/usr/bin/env bash
# A menu key pressed for 5 ms while the title runs its frames still reaches the menu soon: the
# platform keeps each press until the game window asks for that key, so the frame after the press
# sees Alt, ends its burst of frames, and the letter's menu command runs. Alt+T opens the
# confirmation of the record reset, answered No; eight tries, each at a random moment of a burst
# after its first 500 ms (before that, Alt held or not, a burst does not end early), and the test
# prints each delay until the confirmation is on screen; their median must stay under 250 ms,
# where a burst left to run out would take 2 s.
# e2e: runs alone
source "$(dirname "$0")/lib.sh"
build=${1:?usage: quick_press.sh BUILD_DIR}

now_ms() { echo $(($(date +%s%N) / 1000000)); }
# Waits until the confirmation is gone; prints the moment it went.
wait_confirmation_gone() {
  e2e_until 5 0.01 e2e_no_window "確認" || e2e_fail "the confirmation did not close"
  now_ms
}
confirmation_open() { [ -n "$(e2e_find_window "確認")" ]; }
# Waits for the confirmation and answers it No, which ends it between two bursts: the next burst
# begins as it goes. Prints the moment it went.
answer_no() {
  local confirm
  confirm=$(e2e_wait_window "確認")
  e2e_focus "$confirm"
  xdotool key n
  wait_confirmation_gone
}

e2e_start_title "$build"
# A first confirmation, opened with a long press, so that each try starts when a burst does.
xdotool keydown alt sleep 0.6 key t keyup alt
burst_start=$(answer_no)

delays=()
for try in $(seq 8); do
  e2e_focus "$id"
  # 600 to 1900 ms after the burst began, less the time the focus took.
  moment=$((burst_start + 600 + RANDOM % 1300))
  wait=$((moment - $(now_ms)))
  [ "$wait" -gt 0 ] && sleep "$(printf '%d.%03d' $((wait / 1000)) $((wait % 1000)))"
  pressed=$(now_ms)
  # Both keys go down and up together, 5 ms apart.
  xdotool keydown --delay 0 alt+t sleep 0.005 keyup --delay 0 alt+t
  e2e_until 10 0.01 confirmation_open || e2e_fail "try $try: Alt+T opened no confirmation"
  delay=$(($(now_ms) - pressed))
  echo "try $try: pressed $((pressed - burst_start)) ms into a burst, confirmation after $delay ms"
  delays+=("$delay")
  burst_start=$(answer_no)
done

median=$(printf '%s\n' "${delays[@]}" | sort -n | awk '{v[NR] = $1} END {print int((v[4] + v[5]) / 2)}')
echo "median delay $median ms"
[ "$median" -lt 250 ] || e2e_fail "quick Alt+T presses took a median $median ms to open the menu command"
[ "$(e2e_record_bytes)" = "3b0000003b00000063000000" ] ||
  e2e_fail "answering No changed the record"

e2e_close_window "$id"
e2e_wait_exit 10 || e2e_fail "the program ended with status $?"
echo "quick presses ok"
