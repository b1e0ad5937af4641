#!/usr/bin/env bash
# Plays one game in the test driver's build on a private X server and keeps what the window
# showed: the client area at the title, at the "Ready" and "Go" signs of the start and at the
# new-record ending, as OUT/title.png, ready.png, go.png and ending.png; and the program's CPU
# share on the title, during the race and on the ending, five rounds of each, as lines
# "title P B", "race P B" and "ending P B" in OUT/cpu.txt: P is the program's share and B that
# of the emptiest SDL game at the same pace (velmorta_empty_game), run on the same X server over
# the same seconds, in per cent of one core. Both are counted from the scheduler's time of all
# their threads (/proc/PID/task/*/schedstat). The environment reaches the program, so
# VELMORTA_PRESENT chooses how it draws.
source "$(dirname "$0")/../lib.sh"
build=${1:?usage: game_screens.sh BUILD_DIR OUT_DIR}
out=${2:?usage: game_screens.sh BUILD_DIR OUT_DIR}
mkdir -p "$out"
: >"$out/cpu.txt"

# The client area of the window in a shot of the whole screen.
client_of() { convert "$1" -crop "${cw}x${ch}+${cx}+${cy}" +repage "$2"; }
# Appends five rounds of "SCREEN P B" to cpu.txt, each over S seconds from now.
cpu_shares() {
  local screen=$1 seconds=$2 round game0 empty0 game1 empty1
  for round in 1 2 3 4 5; do
    game0=$(e2e_cpu_ns "$GAME_PID")
    empty0=$(e2e_cpu_ns "$empty")
    sleep "$seconds"
    game1=$(e2e_cpu_ns "$GAME_PID")
    empty1=$(e2e_cpu_ns "$empty")
    awk -v screen="$screen" -v g=$((game1 - game0)) -v e=$((empty1 - empty0)) -v s="$seconds" \
      'BEGIN {printf "%s %.2f %.2f\n", screen, g / (s * 1e7), e / (s * 1e7)}' >>"$out/cpu.txt"
  done
}

# Wide enough for the empty game's window beside the game's, both whole on the screen (the X
# server reads only what shows of a window's picture), the game at scale 1.
e2e_start_xvfb 1280x800
e2e_start_wm
E2E_PROGRAM=velmorta_autopilot E2E_PROGRAM_ARGS="--scale 1" e2e_start_game "$build"
id=$(e2e_wait_window "Velmorta( - .*)?")
e2e_wait_name "$id" '^Velmorta - 最高ﾀｲﾑ 59分59\.99秒$' >/dev/null
e2e_focus "$id"
read -r cx cy cw ch < <(e2e_geometry "$id")
read -r gx gy < <(e2e_game_origin "$id")
[ -x "$build/velmorta_empty_game" ] || e2e_fail "no $build/velmorta_empty_game (built with the benchmarks)"
SDL_AUDIODRIVER=dummy "$build/velmorta_empty_game" >"$E2E_DIR/empty.txt" 2>&1 &
empty=$!
E2E_PIDS+=("$empty")
# Left of the game's window, which the shots show, and without the keyboard focus.
empty_id=$(e2e_wait_window "Empty game")
xdotool windowmove "$empty_id" 20 20
e2e_focus "$id"
# The pointer away from the window, so that no shot shows it.
xdotool mousemove 1000 700

# The title's share is measured once the start-up's own work (fonts, the first whole
# composition, the sound device) is over, so that it is the title's alone.
sleep 3
cpu_shares title 8
e2e_screenshot "$E2E_DIR/shot.png"
client_of "$E2E_DIR/shot.png" "$out/title.png"

# The start: "Ready" on its blue plate for half a second, then "GO!" in green, the car and the
# clock still.
# Keeps the first shot of "Ready" in OUT, then succeeds at the first of "Go".
start_signs_shot() {
  local blue green
  e2e_screenshot "$E2E_DIR/shot.png"
  blue=$(e2e_count "$E2E_DIR/shot.png" $((gx + 106)) $((gy + 165)) 180 55 'b>r+0.25&&b>g+0.15')
  green=$(e2e_count "$E2E_DIR/shot.png" $((gx + 117)) $((gy + 165)) 160 55 'g>r+0.3&&g>b+0.3')
  if [ "$blue" -gt 1500 ] && [ ! -f "$out/ready.png" ]; then
    client_of "$E2E_DIR/shot.png" "$out/ready.png"
  elif [ "$green" -gt 1500 ] && [ -f "$out/ready.png" ]; then
    # The sign stays for a frame of the race, whose clock already runs: only a shot whose strip
    # is still that of the start counts.
    client_of "$E2E_DIR/shot.png" "$E2E_DIR/go.png"
    e2e_differ "$out/ready.png" "$E2E_DIR/go.png" 0 20 384 32 && return 0
    mv "$E2E_DIR/go.png" "$out/go.png"
    return 0
  fi
  return 1
}
e2e_tap space
e2e_until 30 0 start_signs_shot || true
[ -f "$out/ready.png" ] && [ -f "$out/go.png" ] || e2e_fail "no \"Ready\" and \"Go\" at the start"

# Longer rounds in the race and on the ending: a share of about one per cent of a core over a
# few seconds is a few tens of milliseconds, which a busy machine's noise can shift by a tenth.
# The race's five end within the driver's race of about 66 s.
sleep 2
cpu_shares race 11
# The rest of the race, in which no share is measured, at eight times the pace; the ending at the
# real pace again.
kill -USR1 "$GAME_PID"
e2e_until 60 0.2 e2e_record_changed 3b0000003b00000063000000 || e2e_fail "no record within 60 s"
kill -USR2 "$GAME_PID"
sleep 1
cpu_shares ending 12
e2e_screenshot "$E2E_DIR/shot.png"
client_of "$E2E_DIR/shot.png" "$out/ending.png"
e2e_close_window "$id"
e2e_wait_exit 10 || e2e_fail "the program ended with status $?"
