#!/usr/bin/env bash
# Choosing a course in the real program. First with the designed course alone (the run folder's
# shipped courses taken away): the title's strip shows nothing right of the laps. Then with the
# shipped courses: the same title, pixel for pixel, but for the chosen course's name right of the
# laps; Right at the title steps to the next course, whose record (put in its own folder first)
# the caption shows, and the choice is kept in the INI file; the test driver then races three
# laps on it, and the record goes to that course's BestTime.dat while the designed course's stays.
# Usage: courses.sh BUILD_DIR
source "$(dirname "$0")/lib.sh"
build=${1:?usage: courses.sh BUILD_DIR}
# The race at eight times the pace: what is tested is where its record goes.
export VELMORTA_AUTOPILOT_SPEED=8

run_dir="$E2E_DIR/run"
# Beside the program, named after it.
ini="$E2E_DIR/velmorta_autopilot.ini"
# The strip's part right of the laps text, where the split times and the course's name go.
boost_file="$run_dir/courses/boost/BestTime.dat"
boost_set=010000000200000005000000
# Succeeds once the race on boost stored a record there; fails the test when the program ended.
boost_record_stored() {
  kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "the program ended during the race"
  [ "$(e2e_record_bytes "$boost_file")" != "$boost_set" ]
}
name_pixels() { e2e_count "$1" $((gx + 306)) $((gy - 32 + 4)) 78 22 'r>0.8&&g<0.3&&b<0.3'; }

E2E_PREPARE="rm -rf courses" E2E_PROGRAM=velmorta_autopilot e2e_start_title "$build"
sleep 1
e2e_screenshot "$E2E_DIR/alone.png"
e2e_is_title "$E2E_DIR/alone.png" || e2e_fail "no title with the designed course alone"
[ "$(name_pixels "$E2E_DIR/alone.png")" -eq 0 ] ||
  e2e_fail "the strip shows text right of the laps with the designed course alone"
e2e_tap Right
sleep 0.5
e2e_screenshot "$E2E_DIR/alone-right.png"
e2e_differ "$E2E_DIR/alone.png" "$E2E_DIR/alone-right.png" "$gx" $((gy - 32)) 384 392 &&
  e2e_fail "Right changed the title with the designed course alone"
[ ! -f "$ini" ] || ! grep -q '^Course=' "$ini" || e2e_fail "a course was kept with none to choose"
alone_origin="$gx $gy"
e2e_close_window "$id"
e2e_wait_exit 10 || e2e_fail "the game did not end cleanly"
e2e_end_processes

# The second course in the list, boost, holds a record of its own: 1:02.05.
prepare_boost='mkdir -p courses/boost && printf "\001\000\000\000\002\000\000\000\005\000\000\000" > courses/boost/BestTime.dat'
E2E_PREPARE=$prepare_boost E2E_PROGRAM=velmorta_autopilot e2e_start_title "$build"
[ "$gx $gy" = "$alone_origin" ] || e2e_fail "the window opened elsewhere: $gx $gy, not $alone_origin"
sleep 1
e2e_screenshot "$E2E_DIR/courses.png"
e2e_differ "$E2E_DIR/alone.png" "$E2E_DIR/courses.png" "$gx" "$gy" 384 360 &&
  e2e_fail "the game screen of the title differs with the shipped courses"
e2e_differ "$E2E_DIR/alone.png" "$E2E_DIR/courses.png" "$gx" $((gy - 32)) 306 32 &&
  e2e_fail "the strip left of the course's name differs with the shipped courses"
[ "$(name_pixels "$E2E_DIR/courses.png")" -gt 40 ] || e2e_fail "no course name on the strip"

e2e_tap Right
e2e_wait_name "$id" '^Velmorta - 最高ﾀｲﾑ 1分2\.05秒$' 5 >/dev/null
grep -q '^Course=boost' "$ini" || e2e_fail "the choice was not kept: $(cat "$ini" 2>/dev/null)"
e2e_screenshot "$E2E_DIR/boost.png"
e2e_differ "$E2E_DIR/courses.png" "$E2E_DIR/boost.png" $((gx + 306)) $((gy - 32)) 78 32 ||
  e2e_fail "the strip still shows the first course's name"

echo "racing three laps on the chosen course"
designed_record=$(e2e_record_bytes)
e2e_tap space
e2e_until 200 0.5 boost_record_stored || e2e_fail "no record on the chosen course within 200 s"
boost=$(e2e_record_bytes "$boost_file")
minutes=$(e2e_le32 "${boost:0:8}")
[ "$minutes" -eq 0 ] || e2e_fail "the chosen course's record is $minutes minutes"
[ "$(e2e_record_bytes)" = "$designed_record" ] || e2e_fail "the designed course's record changed"
e2e_wait_name "$id" "^Velmorta - 最高ﾀｲﾑ 0分$(e2e_le32 "${boost:8:8}")\\." 5 >/dev/null
echo "courses ok: record $(e2e_le32 "${boost:8:8}").$(e2e_le32 "${boost:16:8}") on boost"
