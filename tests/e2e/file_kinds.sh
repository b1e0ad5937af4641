#!/usr/bin/env bash
# The real program on unusual files in its run folder. First a record that is a link to a shared
# file of mode 664 and a FIFO in the readme's place: the FIFO is reported at once (an error box
# at start and at the readme command) instead of holding the program before its window, the
# caption shows the linked record, and the record's reset is written into the shared file,
# which keeps its mode while the link stays a link; no temporary file is left. Then a readme of
# one line of 1 MB: the readme command shows its text within a second.
# Usage: file_kinds.sh BUILD_DIR
source "$(dirname "$0")/lib.sh"
build=${1:?usage: file_kinds.sh BUILD_DIR}

now_ms() { echo $(($(date +%s%N) / 1000000)); }
# Dark pixels in the readme dialog's text area: the wrapped text is drawn.
readme_text_drawn() {  # window-id
  local x y w h
  e2e_screenshot "$E2E_DIR/readme.png"
  read -r x y w h < <(e2e_geometry "$1")
  [ "$(e2e_count "$E2E_DIR/readme.png" $((x + 4)) $((y + 4)) 300 60 'r<0.5')" -gt 50 ]
}

# Waits for the error box, then closes it with Enter.
dismiss_error() {
  local box
  box=$(e2e_wait_window "エラー")
  e2e_focus "$box"
  xdotool key Return
  e2e_wait_gone "エラー" 5 || e2e_fail "the error box did not close"
}

e2e_start_xvfb 1024x768
e2e_start_wm

# ---- a linked record and a FIFO readme
# 1:02.03 in the shared file, read through the link.
E2E_PREPARE='mkdir ../shared &&
  printf "\001\000\000\000\002\000\000\000\003\000\000\000" >../shared/BestTime.dat &&
  chmod 664 ../shared/BestTime.dat && rm BestTime.dat && ln -s ../shared/BestTime.dat BestTime.dat &&
  rm Readme.txt && mkfifo Readme.txt'
e2e_start_game "$build"
dismiss_error  # the readme dialog made at start found the FIFO
id=$(e2e_wait_window "Velmorta( - .*)?")
e2e_wait_name "$id" "^Velmorta - 最高ﾀｲﾑ 1分2\.03秒$" >/dev/null
e2e_focus "$id"
xdotool key --clearmodifiers alt+t
confirm=$(e2e_wait_window "確認")
e2e_focus "$confirm"
xdotool key y
e2e_wait_name "$id" "^Velmorta - 最高ﾀｲﾑ 59分59\.99秒$" >/dev/null
run=$E2E_DIR/run
[ -L "$run/BestTime.dat" ] || e2e_fail "the record is no longer a link"
[ "$(od -An -tx1 "$E2E_DIR/shared/BestTime.dat" | tr -d ' \n')" = "3b0000003b00000063000000" ] ||
  e2e_fail "the shared record holds $(od -An -tx1 "$E2E_DIR/shared/BestTime.dat")"
[ "$(stat -c %a "$E2E_DIR/shared/BestTime.dat")" = 664 ] ||
  e2e_fail "the shared record's mode is $(stat -c %a "$E2E_DIR/shared/BestTime.dat")"

e2e_focus "$id"
xdotool key --clearmodifiers alt+r
dismiss_error  # the readme command meets the FIFO again, and the dialog still opens
readme=$(e2e_wait_window "VelmortaのReadme")
e2e_focus "$readme"
xdotool key Return
e2e_close_window "$id"
e2e_wait_exit 10 || e2e_fail "the game did not end cleanly"
GAME_PID=""
[ -s "$E2E_DIR/velmorta.ini" ] || e2e_fail "no INI file written at exit"
leftovers=$(find "$E2E_DIR" -name '*.tmp')
[ -z "$leftovers" ] || e2e_fail "temporary files left: $leftovers"
echo "linked record and FIFO readme: reported, written through the link, mode 664 kept"

# ---- a readme of one line of 1 MB, in a fresh copy of the run folder
rm -rf "$E2E_DIR/run" "$E2E_DIR/shared"
# The readme's own text with its line ends taken out, repeated to 1 MB of Shift-JIS.
E2E_PREPARE='tr -d "\r\n" <Readme.txt >line.txt &&
  while [ "$(stat -c %s line.txt)" -lt 1048576 ]; do cat line.txt line.txt >twice.txt &&
  mv twice.txt line.txt; done && head -c 1048576 line.txt >Readme.txt && rm line.txt'
e2e_start_game "$build"
id=$(e2e_wait_window "Velmorta( - .*)?")
e2e_wait_name "$id" "^Velmorta - " >/dev/null
[ "$(stat -c %s "$E2E_DIR/run/Readme.txt")" -eq 1048576 ] || e2e_fail "the readme is not 1 MB"
[ -z "$(e2e_find_window "エラー")" ] || e2e_fail "the 1 MB readme was reported as an error"
# A menu key ends the game window's burst of frames (2 s) once the burst has run 500 ms; one
# pressed within those first 500 ms is seen and forgotten, and the command waits for the
# burst's end, up to 2 s, whatever the readme. While Alt is held, every burst ends at 500 ms, so
# each try holds it, as a player does, from Alt+R until the dialog is there: the command waits
# at most 500 ms for its burst. (Let go at once, Alt could end one burst and be gone before the
# next had seen R.) Where the keys fall in a burst depends on nothing the test sees, so the
# tries press after pauses of different lengths, and the readme's own cost is the quickest of
# up to twelve tries: from the command to its text on screen, a screenshot included.
quickest=""
for pause in 0.8 1.3 0.5 1.7 1.05 0.65 1.5 0.9 1.2 0.55 1.35 0.75; do
  e2e_focus "$id"
  sleep "$pause"
  pressed=$(now_ms)
  xdotool keydown alt key r
  readme=$(e2e_wait_window "VelmortaのReadme")
  e2e_until 10 0 readme_text_drawn "$readme" || e2e_fail "the readme dialog shows no text"
  elapsed=$(($(now_ms) - pressed))
  xdotool keyup alt
  echo "1 MB one-line readme, after a pause of $pause s: text on screen $elapsed ms after the command"
  if [ -z "$quickest" ] || [ "$elapsed" -lt "$quickest" ]; then quickest=$elapsed; fi
  e2e_focus "$readme"
  xdotool key Return
  e2e_wait_gone "VelmortaのReadme" 5 || e2e_fail "the readme dialog did not close"
  [ "$quickest" -lt 1000 ] && break
done
[ "$quickest" -lt 1000 ] || e2e_fail "the 1 MB readme took $quickest ms to open at the quickest"
echo "PASS"
