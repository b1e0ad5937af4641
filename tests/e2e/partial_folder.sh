#!/usr/bin/env bash
# The real program in a run folder that lacks one of its data files, each file in turn. The
# folder is still the game's folder: the game starts, and the missing file is reported where the
# game first needs it, by the box of that place, while the main window stays open. A picture or
# the course map: one warning box ("警告"), on the title, at the race start, when the car turns to
# a heading whose picture is gone, or at the ending; the engine then halts and the program ends
# cleanly when its window is closed. The readme: the error box ("エラー") at start and again at
# the readme command, after which the dialog still opens. Last, a folder with none of the files
# and no installed copy: the program ends with status 1 and names the folder and the files.
# The files are taken out in four runs side by side, each on an X server of its own.
# Usage: partial_folder.sh BUILD_DIR [FILE...]   (the files to take out in turn; default: every
# one, then all of them)
# e2e: long
source "$(dirname "$0")/lib.sh"
build=$(cd "${1:?usage: partial_folder.sh BUILD_DIR [FILE...]}" && pwd)
shift
data_files=(map.bmp Corce1.map title001.bmp macine001.bmp macine002.bmp macine003.bmp
  macine004.bmp macine005.bmp macine006.bmp macine007.bmp macine008.bmp ready001.bmp
  ready002.bmp tim001.bmp tim002.bmp Readme.txt)
[ $# -gt 0 ] && read -r -a data_files <<<"$*"

main_window="Velmorta( - .*)?"
missing=""

fail() {
  e2e_screenshot "$build/partial_folder-failure.png" 2>/dev/null &&
    echo "screenshot: $build/partial_folder-failure.png"
  echo "--- game output"
  cat "$E2E_DIR/stderr.txt" 2>/dev/null || true
  e2e_fail "partial_folder, without $missing: $*"
}

any_box() {
  [ -n "$(e2e_find_window "警告")" ] || [ -n "$(e2e_find_window "エラー")" ]
}

# Fails when a box opens within the given seconds.
expect_no_box() {
  local seconds=$1 what=$2
  e2e_until "$seconds" 0.1 box_or_end || return 0
  any_box && fail "a box opened $what"
  fail "the program ended $what"
}
box_or_end() { any_box || e2e_game_ended; }

# Waits for the box of the caption while the main window is there, answers it with Enter and
# checks that it closes and that no other box follows.
expect_box() {
  local caption=$1 what=$2 box i
  box=$(e2e_wait_window "$caption")
  [ -n "$(e2e_find_window "$main_window")" ] || fail "no main window beside the box $what"
  # The box has its focus before the key goes to it.
  sleep 0.3
  e2e_focus "$box"
  xdotool key Return
  e2e_wait_gone "$caption" 5 || fail "the box $what did not close"
  expect_no_box 1 "after the box $what"
}

# Holds keys down for the given seconds (xdotool key names).
hold() {
  local seconds=$1
  shift
  xdotool keydown "$@"
  sleep "$seconds"
  xdotool keyup "$@"
}

# The start sequence: "Ready" at once, the race 1.5 s later; then the car may turn.
start_race() {
  e2e_focus "$id"
  e2e_tap space
}

finish_cleanly() {
  e2e_close_window "$id"
  e2e_wait_exit 10 || fail "the program ended with status $?"
  kill -0 "$GAME_PID" 2>/dev/null && fail "still running"
  rm -rf "$E2E_DIR/run"
}

# Succeeds once a box is open, as one is at the ending; fails the test when the program ended.
race_ended() {
  any_box && return 0
  kill -0 "$GAME_PID" 2>/dev/null || fail "the program ended during the race"
  return 1
}

# Starts the game in a run folder without the file; with a second argument, first puts that
# record (hex digits) in the folder.
start_without() {
  missing=$1
  local record=${2:-}
  E2E_PREPARE="rm $missing"
  [ -n "$record" ] && E2E_PREPARE+=" && echo $record | xxd -r -p >BestTime.dat"
  e2e_start_game "$build"
}

if [ $# -eq 0 ]; then
  runs=("" "" "" "")
  for i in "${!data_files[@]}"; do runs[i % 4]+=" ${data_files[i]}"; done
  e2e_side_by_side "$0" "$build" "${runs[@]}" || e2e_fail "partial_folder: a run failed"
  data_files=()
else
  # The races to the ending at eight times the pace (the driver's program alone reads it).
  export VELMORTA_AUTOPILOT_SPEED=8
  e2e_start_xvfb 1024x768
  e2e_start_wm
fi

for file in "${data_files[@]}"; do
  E2E_PROGRAM=velmorta
  case $file in
    tim00[12].bmp) E2E_PROGRAM=velmorta_autopilot ;;
  esac
  record=""
  # Better than the driver: the ending shows "Tim" character 2, the picture of no record.
  [ "$file" = tim002.bmp ] && record=000000000000000001000000
  start_without "$file" "$record"
  case $file in
    Readme.txt)
      # The readme dialog made at start, then the command.
      expect_box "エラー" "at start"
      id=$(e2e_wait_window "$main_window")
      e2e_wait_name "$id" "^Velmorta - 最高ﾀｲﾑ 59分59\.99秒$" >/dev/null
      e2e_focus "$id"
      xdotool key --clearmodifiers alt+r
      expect_box "エラー" "at the readme command"
      readme=$(e2e_wait_window "VelmortaのReadme")
      e2e_focus "$readme"
      xdotool key Return
      ;;
    title001.bmp)
      id=$(e2e_wait_window "$main_window")
      expect_box "警告" "on the title"
      ;;
    map.bmp | Corce1.map | ready001.bmp | macine001.bmp | ready002.bmp)
      id=$(e2e_wait_window "$main_window")
      expect_no_box 1 "on the title"
      start_race
      # ready002.bmp is the "Go" sign, 0.5 s into the start sequence.
      expect_box "警告" "at the race start"
      ;;
    macine00[2-8].bmp)
      id=$(e2e_wait_window "$main_window")
      start_race
      expect_no_box 3 "before the car turned"
      # Up and Right: heading 8, whose picture is beyond every shortened series.
      e2e_focus "$id"
      hold 0.5 Up Right
      expect_box "警告" "when the car turned"
      ;;
    tim00[12].bmp)
      id=$(e2e_wait_window "$main_window")
      start_race
      echo "racing without $file (the driver at eight times the pace takes about 15 s)"
      e2e_until 200 0.5 race_ended || true
      expect_box "警告" "at the ending"
      ;;
    *) e2e_fail "no case for $file" ;;
  esac
  finish_cleanly
  echo "without $file: reported where it is used, the game ended cleanly"
done

[ $# -eq 0 ] || exit 0

# ---- none of the files, and no installed copy beside the program
missing="every file"
e2e_start_xvfb 1024x768
mkdir -p "$E2E_DIR/empty"
status=0
(cd "$E2E_DIR/empty" && exec "$build/velmorta" >"$E2E_DIR/stdout.txt" 2>"$E2E_DIR/stderr.txt") ||
  status=$?
[ "$status" -eq 1 ] || fail "status $status, not 1"
said=$(cat "$E2E_DIR/stderr.txt")
[[ $said == *"current folder $E2E_DIR/empty "* ]] || fail "the folder is not named: $said"
for file in map.bmp Readme.txt tim002.bmp; do
  [[ $said == *"$file"* ]] || fail "$file is not named: $said"
done
[ -z "$(ls -A "$E2E_DIR/empty")" ] || fail "files were made in the empty folder"
echo "no game files: $said"
echo "PASS"
