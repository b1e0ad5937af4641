#!/usr/bin/env bash
# How soon the game shows its window: the time from starting the program to its window being
# mapped, beside the same time of the emptiest SDL game (velmorta_empty_game). Each round starts
# the two at the same moment, each on an X server of its own (the servers change places each
# round), so that whatever else slows the machine then slows both; the median of fifteen rounds'
# ratios must stay at most 1.6. The game's window waits for nothing the first picture does not
# need (fonts, joysticks, the waves' conversion come after it), where it once took twice the
# empty game's time. Started one after the other, the same program's start read anything from
# 0.045 to 0.109 s on a busy machine, and their ratio said more of the moment than of the programs.
# e2e: runs alone
source "$(dirname "$0")/lib.sh"
build=${1:?usage: start_time.sh BUILD_DIR}
measure="$(dirname "$0")/helpers/time_to_map.py"
[ -x "$build/velmorta_empty_game" ] || e2e_fail "no $build/velmorta_empty_game (built with the benchmarks)"

# No window manager: the program's own request maps its window.
e2e_start_xvfb 1024x768
first=$DISPLAY
e2e_start_xvfb 1024x768
second=$DISPLAY
cp "$build/velmorta" "$build/velmorta_empty_game" "$E2E_DIR/"
mkdir -p "$E2E_DIR/run"
cp -r "$build/run/." "$E2E_DIR/run/"
export SDL_AUDIODRIVER=dummy
: >"$E2E_DIR/ratios.txt"
for round in $(seq 15); do
  if ((round % 2)); then game_on=$first empty_on=$second; else game_on=$second empty_on=$first; fi
  DISPLAY=$game_on python3 "$measure" "$E2E_DIR/run" ../velmorta >"$E2E_DIR/game.txt" &
  game_measure=$!
  DISPLAY=$empty_on python3 "$measure" "$E2E_DIR/run" ../velmorta_empty_game >"$E2E_DIR/empty.txt" &
  empty_measure=$!
  wait "$game_measure" || e2e_fail "the game's window was not mapped"
  wait "$empty_measure" || e2e_fail "the empty game's window was not mapped"
  game=$(cat "$E2E_DIR/game.txt")
  empty=$(cat "$E2E_DIR/empty.txt")
  echo "round $round: the game $game s, the empty game $empty s"
  awk -v g="$game" -v e="$empty" 'BEGIN {print g / e}' >>"$E2E_DIR/ratios.txt"
done
ratio=$(sort -g "$E2E_DIR/ratios.txt" | awk 'NR == 8 {printf "%.2f", $1}')
echo "start: $ratio times the empty game's time to its window"
awk -v r="$ratio" 'BEGIN {exit !(r <= 1.6)}' || e2e_fail "the start takes $ratio times the empty game's"
echo "start time ok"
