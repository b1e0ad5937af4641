#!/usr/bin/env bash
# The real program with a course or character file that is there but cannot be read: a folder,
# a FIFO, a link to /dev/zero, or (for an ordinary user; as root the game runs as nobody) an
# ordinary file of mode 000. At the start of a race the game opens one warning box and stops
# its frames: 5 s later one box is open and the memory has not grown, the box is answered and
# no other follows, and the game still ends cleanly. The cases run side by side, each on an X
# server of its own.
# Usage: race_start_faults.sh BUILD_DIR [FILE:KIND]   (one case; default: every one)
source "$(dirname "$0")/lib.sh"
build=${1:?usage: race_start_faults.sh BUILD_DIR [FILE:KIND]}

rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$GAME_PID/status"; }
open_boxes() { wmctrl -l | awk '{ sub(/^[^ ]+ +[^ ]+ +[^ ]+ /, "") } $0 == "警告"' | wc -l; }

# FILE KIND
race_start_with() {
  local file=$1 kind=$2
  local make
  case "$kind" in
    folder) make="mkdir $file" ;;
    fifo) make="mkfifo $file" ;;
    device) make="ln -s /dev/zero $file" ;;
    "mode 000") make="chmod 000 $file" ;;
  esac
  [ "$kind" = "mode 000" ] || make="rm $file && $make"
  E2E_RUN_AS=""
  if [ "$kind" = "mode 000" ] && [ "$(id -u)" -eq 0 ]; then
    # An ordinary user, who may not read the file; the test's folder is theirs.
    E2E_RUN_AS="setpriv --reuid=nobody --regid=nogroup --clear-groups"
    make="$make && chown -R nobody:nogroup \"$E2E_DIR\" && chmod 755 \"$E2E_DIR\""
  fi
  rm -rf "$E2E_DIR/run"
  E2E_PREPARE=$make e2e_start_game "$build"
  local id box before after boxes
  id=$(e2e_wait_window "Velmorta( - .*)?")
  e2e_wait_name "$id" "^Velmorta - " >/dev/null
  e2e_focus "$id"
  e2e_tap z
  box=$(e2e_wait_window "警告")
  before=$(rss_kb)
  sleep 5
  after=$(rss_kb)
  boxes=$(open_boxes)
  echo "$file as a $kind: $boxes box(es) open after 5 s, memory ${before} kB then ${after} kB"
  [ "$boxes" -eq 1 ] || e2e_fail "$file as a $kind: $boxes boxes open 5 s after the race start"
  [ "$after" -lt $((before + 4096)) ] ||
    e2e_fail "$file as a $kind: the memory grew from $before kB to $after kB behind the box"
  e2e_focus "$box"
  xdotool key Return
  sleep 2
  boxes=$(open_boxes)
  [ "$boxes" -eq 0 ] || e2e_fail "$file as a $kind: $boxes boxes open after the first was answered"
  e2e_close_window "$id"
  e2e_wait_exit 10 || e2e_fail "$file as a $kind: the game did not end cleanly: $(cat "$E2E_DIR/stderr.txt")"
}

if [ $# -ge 2 ]; then
  e2e_start_xvfb 1024x768
  e2e_start_wm
  race_start_with "${2%%:*}" "${2#*:}"
  exit 0
fi
e2e_side_by_side "$0" "$build" map.bmp:folder map.bmp:fifo map.bmp:device "map.bmp:mode 000" \
  Corce1.map:fifo ready001.bmp:fifo macine001.bmp:fifo || e2e_fail "a case failed"
echo "PASS"
