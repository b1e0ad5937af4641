#!/usr/bin/env bash
# Racing the best run in the real program, with the test driver at the arrow keys: a first race,
# in which the driver waits 15 hundredths at the start, sets the record and leaves BestRun.dat
# beside BestTime.dat; a second race, driven the same way without the wait, shows the first
# one's ghost (pixels of the car blended with the course, where no such pixels were in the first
# race), a split time right of the laps on the strip, and beats the record by exactly 0.15.
# e2e: long
source "$(dirname "$0")/lib.sh"
build=${1:?usage: best_run.sh BUILD_DIR}

run_dir="$E2E_DIR/run"
file_size() { stat -c %s "$1"; }
# Red text on the strip right of the laps text, where the split time is written.
split_pixels() { e2e_count "$1" $((gx + 306)) $((gy - 32 + 4)) 78 22 'r>0.8&&g<0.3&&b<0.3'; }

# Watches the race until the record file changes; keeps the shot with the most ghost pixels in
# $best and sets ghost_max and split_max.
look_at_shot() {
  local ghost split
  ghost=$(e2e_ghost_pixels "$1")
  split=$(split_pixels "$1")
  if [ "$ghost" -gt "$ghost_max" ]; then
    ghost_max=$ghost
    cp "$1" "$best"
  fi
  [ "$split" -gt "$split_max" ] && split_max=$split
  [ "$split" -gt 40 ] && cp "$1" "${best%.png}-split.png"
  return 0
}
watch_race() {
  best=$1
  ghost_max=0
  split_max=0
  # As many shots as can be taken: the split shows for 0.75 s.
  e2e_race_to_record 200 look_at_shot 0
}

export VELMORTA_AUTOPILOT_WAIT="15 0"
# The races at twice the pace: what is tested is the ghost, the split and the time, and the
# split's 0.75 s are still long enough for a few shots on a busy machine.
export VELMORTA_AUTOPILOT_SPEED=2
E2E_PROGRAM=velmorta_autopilot e2e_start_title "$build"
[ ! -e "$run_dir/BestRun.dat" ] || e2e_fail "the run folder already holds a best run"

echo "first race (about half a minute)"
e2e_tap space
watch_race "$E2E_DIR/first.png"
first_ghost=$ghost_max first_split=$split_max
first=$(e2e_record_hundredths)
echo "first race: $first hundredths; at most $first_ghost ghost-coloured and $first_split split pixels"
[ -f "$run_dir/BestRun.dat" ] || e2e_fail "no BestRun.dat after the record"
[ "$(head -c 4 "$run_dir/BestRun.dat")" = "VBRN" ] || e2e_fail "BestRun.dat is no run file"
size=$(file_size "$run_dir/BestRun.dat")
[ "$size" -eq $((64 + 9 * first)) ] ||
  e2e_fail "BestRun.dat holds $size bytes, not 64 + 9 × $first frames"
[ "$first_split" -eq 0 ] || e2e_fail "a split was shown with no best run to race against"

# Space at the ending returns to the title, and still held there starts the second race.
sleep 1
echo "second race"
e2e_tap space
watch_race "$E2E_DIR/second.png"
second=$(e2e_record_hundredths)
echo "second race: $second hundredths; at most $ghost_max ghost-coloured and $split_max split pixels"
[ "$ghost_max" -ge 100 ] && [ "$ghost_max" -gt $((5 * first_ghost)) ] ||
  e2e_fail "no ghost in the second race ($ghost_max pixels, $first_ghost in the first)"
[ "$split_max" -gt 40 ] || e2e_fail "no split time on the strip in the second race"
[ "$second" -eq $((first - 15)) ] ||
  e2e_fail "the second race took $second hundredths, not $((first - 15))"
size=$(file_size "$run_dir/BestRun.dat")
[ "$size" -eq $((64 + 9 * second)) ] || e2e_fail "the new best run holds $size bytes"

e2e_close_window "$id"
e2e_wait_exit 10 || e2e_fail "the program ended with status $?"
# No run yet is nothing to tell, and the runs stored were all usable.
said=$(grep -c "BestRun.dat" "$E2E_DIR/stderr.txt" || true)
[ "$said" -eq 0 ] || e2e_fail "stderr names the run file $said times: $(cat "$E2E_DIR/stderr.txt")"
echo "best run ok"
