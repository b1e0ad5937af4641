#!/usr/bin/env bash
# Plays one game in the test driver's build on a private X server and keeps what the window
# showed: the client area at the title, at the "Ready" and "Go" signs of the start and at the
# new-record ending, as OUT/title.png, ready.png, go.png and ending.png; and the program's CPU
# share on the title, during the race and on the ending, as lines "title P", "race P" and
# "ending P" (per cent of one core) in OUT/cpu.txt. The environment reaches the program, so
# VELMORTA_PRESENT chooses how it draws.
source "$(dirname "$0")/../lib.sh"
build=${1:?usage: game_screens.sh BUILD_DIR OUT_DIR}
out=${2:?usage: game_screens.sh BUILD_DIR OUT_DIR}
mkdir -p "$out"
: >"$out/cpu.txt"

record_bytes() { od -An -v -tx1 "$E2E_DIR/run/BestTime.dat" | tr -d ' \n'; }
# The client area of the window in a shot of the whole screen.
client_of() { convert "$1" -crop "${cw}x${ch}+${cx}+${cy}" +repage "$2"; }
# Prints the CPU share of the program over S seconds from now.
cpu_share() {
  local before after
  before=$(e2e_cpu_ticks "$GAME_PID")
  sleep "$1"
  after=$(e2e_cpu_ticks "$GAME_PID")
  awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$1" \
    'BEGIN {printf "%.1f", t * 100 / (s * hz)}'
}

e2e_start_xvfb 1024x768
e2e_start_wm
E2E_PROGRAM=velmorta_autopilot e2e_start_game "$build"
id=$(e2e_wait_window "Velmorta( - .*)?")
e2e_wait_name "$id" '^Velmorta - 最高ﾀｲﾑ 59分59\.99秒$' >/dev/null
e2e_focus "$id"
read -r cx cy cw ch < <(e2e_geometry "$id")
read -r gx gy < <(e2e_game_origin "$id")
# The pointer away from the window, so that no shot shows it.
xdotool mousemove 1000 700

# The title's share is measured once the start-up's own work (fonts, the first whole
# composition, the sound device) is over, so that it is the title's alone.
sleep 3
echo "title $(cpu_share 5)" >>"$out/cpu.txt"
e2e_screenshot "$E2E_DIR/shot.png"
client_of "$E2E_DIR/shot.png" "$out/title.png"

# The start: "Ready" on its blue plate for half a second, then "GO!" in green, the car and the
# clock still.
e2e_tap space
for i in $(seq 100); do
  e2e_screenshot "$E2E_DIR/shot.png"
  blue=$(e2e_count "$E2E_DIR/shot.png" $((gx + 106)) $((gy + 165)) 180 55 'b>r+0.25&&b>g+0.15')
  green=$(e2e_count "$E2E_DIR/shot.png" $((gx + 117)) $((gy + 165)) 160 55 'g>r+0.3&&g>b+0.3')
  if [ "$blue" -gt 1500 ] && [ ! -f "$out/ready.png" ]; then
    client_of "$E2E_DIR/shot.png" "$out/ready.png"
  elif [ "$green" -gt 1500 ] && [ -f "$out/ready.png" ]; then
    # The sign stays for a frame of the race, whose clock already runs: only a shot whose strip
    # is still that of the start counts.
    client_of "$E2E_DIR/shot.png" "$E2E_DIR/go.png"
    e2e_differ "$out/ready.png" "$E2E_DIR/go.png" 0 20 384 32 && break
    mv "$E2E_DIR/go.png" "$out/go.png"
    break
  fi
done
[ -f "$out/ready.png" ] && [ -f "$out/go.png" ] || e2e_fail "no \"Ready\" and \"Go\" at the start"

sleep 2
echo "race $(cpu_share 10)" >>"$out/cpu.txt"
for i in $(seq 400); do
  [ "$(record_bytes)" != "3b0000003b00000063000000" ] && break
  kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "the program ended during the race"
  sleep 0.5
done
[ "$(record_bytes)" != "3b0000003b00000063000000" ] || e2e_fail "no record within 200 s"
sleep 1
echo "ending $(cpu_share 5)" >>"$out/cpu.txt"
e2e_screenshot "$E2E_DIR/shot.png"
client_of "$E2E_DIR/shot.png" "$out/ending.png"
e2e_close_window "$id"
e2e_wait_exit 10 || e2e_fail "the program ended with status $?"
