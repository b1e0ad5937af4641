#!/usr/bin/env bash
# The mixed sound stays clean where the game layers a new copy of a sound on every frame: the
# start sequence ("Ready" on each frame of its first state) and five seconds against a wall
# ("Kabe" on each frame the car is put back). SDL's disk audio driver captures the mix (32-bit
# float stereo, as the layer mixes); the test prints how many samples reach full scale, over the
# whole capture and in its worst second, and requires at most 0.1 % in every second.
source "$(dirname "$0")/lib.sh"
build=${1:?usage: sound_levels.sh BUILD_DIR}

e2e_start_title "$build" disk

# Through the start sequence: "Ready", then "GO!" in green letters.
e2e_watch_go 20
e2e_tap space
wait "$E2E_WATCH" || e2e_fail "the start sequence did not reach \"Go\""
# Up from the start drives into the course's edge and scrapes along it.
xdotool keydown Up
sleep 5
xdotool keyup Up
e2e_close_window "$id"
e2e_wait_exit 10 || e2e_fail "the program ended with status $?"

audio="$E2E_DIR/run/sdlaudio.raw"
[ -s "$audio" ] || e2e_fail "no sound was written"
# 44100 frames of two samples a second.
read -r total full worst loud < <(od -An -v -tf4 -w8 "$audio" | awk '
  { for (i = 1; i <= NF; i++) {
      a = $i < 0 ? -$i : $i
      n++; if (a >= 32767 / 32768) { f++; second[int((n - 1) / 88200)]++ }
      if (a > 0.25) l++
  } }
  END { w = 0; for (s in second) if (second[s] > w) w = second[s]
        print n, f + 0, w, l + 0 }')
overall=$(awk -v f="$full" -v n="$total" 'BEGIN {printf "%.4f", 100 * f / n}')
worst_percent=$(awk -v w="$worst" 'BEGIN {printf "%.4f", 100 * w / 88200}')
echo "full-scale samples: $full of $total ($overall %); worst second: $worst ($worst_percent %)"
echo "samples above a quarter of full scale: $loud"
[ "$loud" -gt 20000 ] || e2e_fail "the capture is nearly silent ($loud loud samples)"
awk -v p="$worst_percent" 'BEGIN {exit !(p <= 0.1)}' ||
  e2e_fail "$worst_percent % of a second's samples at full scale"
echo "sound levels ok"
