#!/usr/bin/env bash
# A race in the real program, driven with the keyboard: Space on the title screen starts it, the
# "Ready" and "Go" signs appear, a held arrow key drives the car so that the course scrolls and
# the clock on the strip advances, and the sounds are played (captured by SDL's disk driver).
source "$(dirname "$0")/lib.sh"
build=${1:?usage: race.sh BUILD_DIR}

e2e_start_title "$build" disk
# The game screen (360 x 360) is stretched to 384 x 360; s() turns a game-screen x into the
# window's.
s() { echo $((gx + $1 * 384 / 360)); }

title="$E2E_DIR/title.png"
e2e_screenshot "$title"
# The title picture: the yellow name "Velmorta" in its upper part.
yellow=$(e2e_count "$title" "$(s 20)" $((gy + 30)) 330 80 'r>0.8&&g>0.6&&b<0.35')
[ "$yellow" -gt 1500 ] || e2e_fail "no title picture ($yellow yellow pixels)"

# The race's first frame shows the first start sign, "Ready" on a blue plate blended over the
# course, then "GO!" in green letters, each for half a second: watched from before Space.
e2e_watch "$(s 100)" $((gy + 165)) 170 55 1500 20 "b > 0.85 and b > r + 0.3 and b > g + 0.2"
ready=$E2E_WATCH
e2e_watch_go 20
go=$E2E_WATCH
e2e_tap space
wait "$ready" || e2e_fail "Space on the title did not show \"Ready\""
wait "$go" || e2e_fail "no \"Go\" sign after \"Ready\""
# The race's first frame wrote "残り 3 周" over the title's "残り 0 周" on the strip (at x 230).
e2e_screenshot "$E2E_DIR/racing.png"
e2e_differ "$title" "$E2E_DIR/racing.png" $((gx + 230)) $((gy - 32 + 6)) 80 20 ||
  e2e_fail "the race did not write its laps on the strip"

# Drive right along the start straight. Every tile of the course is 32 pixels wide, so two
# pictures a multiple of 32 pixels apart look the same: the course scrolls when some later
# picture differs from the first.
xdotool keydown Right
sleep 2
first="$E2E_DIR/drive-1.png"
e2e_screenshot "$first"
second="$E2E_DIR/drive-2.png"
scrolled() {
  e2e_screenshot "$second"
  e2e_differ "$first" "$second" "$gx" $((gy + 10)) 384 120
}
sleep 0.5
e2e_until 3 0.1 scrolled || e2e_fail "the course does not scroll"
xdotool keyup Right
# The clock is written at y 8 of the strip above the game window, from x 90.
e2e_differ "$first" "$second" $((gx + 90)) $((gy - 32 + 6)) 90 20 ||
  e2e_fail "the clock on the strip does not advance"
red=$(e2e_count "$second" $((gx + 90)) $((gy - 32 + 6)) 90 20 'r>0.8&&g<0.3&&b<0.3')
[ "$red" -gt 20 ] || e2e_fail "no red clock digits on the strip"

e2e_close_window "$id"
e2e_wait_exit 10 || e2e_fail "the program ended with status $?"
# The sounds ("Car" at the title, "Ready", "Go") went to the disk driver's file.
audio="$E2E_DIR/run/sdlaudio.raw"
[ -s "$audio" ] || e2e_fail "no sound was written"
loud=$(od -An -v -tu1 "$audio" | tr -s ' ' '\n' | awk '$1 != 0 && $1 != 128 && $1 != 255 {n++} END {print n + 0}')
[ "$loud" -gt 10000 ] || e2e_fail "the sound written is silent ($loud non-silent bytes)"
echo "race ok"
