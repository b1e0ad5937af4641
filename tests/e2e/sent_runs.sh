#!/usr/bin/env bash
# Runs sent from one copy of the game to another, in the real program with the test driver at
# the arrow keys. One copy drives a record; its BestRun.dat, sent to a fresh copy, is raced there
# with --ghost (named from the player's folder): the ghost shows, the driver waiting 15
# hundredths at the start ends exactly 0.15 behind, and the race is the one line of that copy's
# Runs.tsv, which --records prints. The sent run with another course's hash is refused in one
# stderr line. Last, --replay plays the sent run: the clock runs for as long as the run took,
# the ending stands still showing the run's time, Space goes on to the title and the game as
# always, and the run folder is byte for byte as it was. The sent run is raced and watched side
# by side, each on an X server of its own.
# e2e: long
source "$(dirname "$0")/lib.sh"
build=${1:?usage: sent_runs.sh BUILD_DIR [race:FOLDER | replay:FOLDER]}

run_dir="$E2E_DIR/run"
export E2E_PROGRAM=velmorta_autopilot
# The races at eight times the pace; the replay, whose pace is tested, at the game's own.
export VELMORTA_AUTOPILOT_SPEED=8
# A fresh copy of the game: the run folder and the INI file beside the program made anew.
start_copy() {
  rm -rf "$run_dir" "$E2E_DIR"/*.ini
  e2e_start_game "$build"
  id=$(e2e_wait_window "Velmorta( - .*)?")
  e2e_focus "$id"
  read -r gx gy < <(e2e_game_origin "$id")
}
end_copy() {
  e2e_close_window "$id"
  e2e_wait_exit 10 || e2e_fail "the program ended with status $?"
}
# The most ghost pixels seen in the race.
count_ghost() {
  local ghost
  ghost=$(e2e_ghost_pixels "$1")
  [ "$ghost" -gt "$ghost_max" ] && ghost_max=$ghost
  return 0
}
race_to_record() {
  ghost_max=0
  e2e_race_to_record 200 count_ghost 0.2
}
# The rectangle W × H at (AX, AY) of shot A holds the same pixels as the one at (BX, BY) of B.
same_area() {  # A AX AY B BX BY W H
  [ "$(convert "$1" -crop "${7}x${8}+${2}+${3}" +repage -depth 8 rgb:- | md5sum)" = \
    "$(convert "$4" -crop "${7}x${8}+${5}+${6}" +repage -depth 8 rgb:- | md5sum)" ]
}
folder_digest() { (cd "$run_dir" && find . -type f -print0 | sort -z | xargs -0 md5sum); }

# Without a part: the sender's race here, then its run raced by another copy and watched, side
# by side on X servers of their own, from this test's folder (PART:FOLDER).
if [ $# -lt 2 ]; then
  e2e_start_xvfb 1024x768
  e2e_start_wm
  echo "the sender's race (about a quarter of a minute)"
  start_copy
  e2e_tap space
  race_to_record
  sent=$(e2e_record_hundredths)
  sleep 0.5
  e2e_screenshot "$E2E_DIR/sent_ending.png"
  sent_gx=$gx sent_gy=$gy
  end_copy
  cp "$run_dir/BestRun.dat" "$E2E_DIR/friend.dat"
  echo "sent: a run of $sent hundredths"
  echo "$sent $sent_gx $sent_gy" >"$E2E_DIR/sent.txt"
  e2e_end_processes
  e2e_side_by_side "$0" "$build" "race:$E2E_DIR" "replay:$E2E_DIR" || e2e_fail "a part failed"
  echo "sent runs ok"
  exit 0
fi
cp "${2#*:}/friend.dat" "${2#*:}/sent_ending.png" "$E2E_DIR/"
read -r sent sent_gx sent_gy <"${2#*:}/sent.txt"
e2e_start_xvfb 1024x768
e2e_start_wm

if [ "${2%%:*}" = race ]; then
  echo "the other copy races it"
  export VELMORTA_AUTOPILOT_WAIT=15
  E2E_PROGRAM_ARGS="--ghost ../friend.dat" start_copy
  e2e_tap space
  race_to_record
  raced=$(e2e_record_hundredths)
  end_copy
  echo "raced: $raced hundredths, at most $ghost_max ghost-coloured pixels"
  [ "$ghost_max" -ge 100 ] || e2e_fail "no ghost of the sent run ($ghost_max pixels)"
  [ "$raced" -eq $((sent + 15)) ] || e2e_fail "the race took $raced hundredths, not $((sent + 15))"
  ! grep -q "ghost" "$E2E_DIR/stderr.txt" || e2e_fail "stderr: $(cat "$E2E_DIR/stderr.txt")"
  lines=$(tail -n +2 "$run_dir/Runs.tsv")
  [ "$(echo "$lines" | wc -l)" -eq 1 ] || e2e_fail "Runs.tsv holds: $lines"
  echo "$lines" | grep -Eq "^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}[+-][0-9]{2}:[0-9]{2}	corce1	$raced	([0-9]+	){5}$raced$" ||
    e2e_fail "Runs.tsv's line: $lines"
  records=$(cd "$run_dir" && "../$E2E_PROGRAM" --records)
  date=$(echo "$lines" | cut -f1)
  expected=$(printf 'corce1\n  1.  %d:%02d.%02d  %s' $((raced / 6000)) $((raced / 100 % 60)) \
    $((raced % 100)) "$date")
  [ "$records" = "$expected" ] || e2e_fail "--records printed: $records"

  echo "another course's run is refused"
  python3 - "$E2E_DIR/friend.dat" "$E2E_DIR/foreign.dat" <<'EOF'
import sys, zlib
data = bytearray(open(sys.argv[1], "rb").read())
data[8] ^= 0xFF  # the course hash
data[-4:] = zlib.crc32(bytes(data[:-4])).to_bytes(4, "little")
open(sys.argv[2], "wb").write(data)
EOF
  E2E_PROGRAM_ARGS="--ghost $E2E_DIR/foreign.dat" start_copy
  e2e_tap space
  sleep 3
  end_copy
  said=$(cat "$E2E_DIR/stderr.txt")
  [ "$said" = "velmorta: no ghost: $E2E_DIR/foreign.dat: it was driven on other course files" ] ||
    e2e_fail "stderr: $said"
  echo "the sent run raced ok"
  exit 0
fi

echo "the sent run is watched (about two minutes)"
unset VELMORTA_AUTOPILOT_WAIT VELMORTA_AUTOPILOT_SPEED
E2E_PROGRAM_ARGS="--replay $E2E_DIR/friend.dat" start_copy
before=$(folder_digest)
started=$(date +%s%N)
# The ending stands still: the same screen for two seconds once the start is over.
previous="$E2E_DIR/previous.png"
e2e_screenshot "$previous"
# Succeeds once four shots in a row, half a second apart, have shown the same as the one before,
# more than 5 s into the replay; counts them in still.
stands_still() {
  kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "the program ended during the replay"
  e2e_screenshot "$E2E_DIR/now.png"
  if e2e_differ "$previous" "$E2E_DIR/now.png" "$gx" $((gy - 32)) 384 392; then
    still=0
  else
    still=$((still + 1))
  fi
  mv "$E2E_DIR/now.png" "$previous"
  [ "$still" -ge 4 ] && [ $((($(date +%s%N) - started) / 1000000000)) -gt 5 ]
}
still=0
sleep 0.5
e2e_until 250 0.5 stands_still || e2e_fail "the replay did not end within 250 s"
seconds=$((($(date +%s%N) - started) / 1000000000))
echo "the replay stood still after $seconds s"
# A frame lasts 16 ms or a little more: the run's hundredths take that long, and more.
[ "$seconds" -ge $((sent * 16 / 1000)) ] || e2e_fail "it ended after $seconds s, too soon"
cp "$previous" "$E2E_DIR/ending.png"
# The clock on the strip shows the sent run's time, as it did at the sender's ending.
same_area "$E2E_DIR/sent_ending.png" $((sent_gx + 80)) $((sent_gy - 30)) \
  "$E2E_DIR/ending.png" $((gx + 80)) $((gy - 30)) 120 26 ||
  e2e_fail "the replay's ending shows another time than the sent run's"
# Space goes on to the title, where, still held, it starts a race of the player's own: the driver
# steers, the course scrolls, and nothing is stored until that race ends.
# The course's tiles are 32 pixels wide, so pictures a tile apart look alike: the race runs when
# some later picture differs from the first.
e2e_tap space
sleep 2
e2e_screenshot "$E2E_DIR/after.png"
race_runs() {
  e2e_screenshot "$E2E_DIR/later.png"
  e2e_differ "$E2E_DIR/after.png" "$E2E_DIR/later.png" "$gx" "$gy" 384 360
}
sleep 0.5
e2e_until 3 0.1 race_runs || e2e_fail "Space at the replay's ending started no race"
end_copy
[ "$(folder_digest)" = "$before" ] || e2e_fail "the replay changed the run folder"
[ ! -s "$E2E_DIR/stderr.txt" ] || e2e_fail "stderr: $(cat "$E2E_DIR/stderr.txt")"
echo "the sent run watched ok"
