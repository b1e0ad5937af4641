#!/usr/bin/env bash
# How soon the game shows its window: the time from starting the program to its window being
# mapped, beside the same time of the emptiest SDL game (velmorta_empty_game), the two started in
# turn on the same X server, seven rounds, the one started first changing each round. The game's
# quickest start must stay within 1.6 times the empty game's quickest: the game's window waits
# for nothing the first picture does not need (fonts, joysticks, the waves' conversion come
# after it), where it once took twice the empty game's time. The quickest of each, since other
# work on a shared machine only ever adds to a start: a round slowed so (a suite run once read
# 0.054 and 0.100 s for the same game in two rounds) says nothing of the program.
# e2e: runs alone
source "$(dirname "$0")/lib.sh"
build=${1:?usage: start_time.sh BUILD_DIR}
measure="$(dirname "$0")/helpers/time_to_map.py"
[ -x "$build/velmorta_empty_game" ] || e2e_fail "no $build/velmorta_empty_game (built with the benchmarks)"

# No window manager: the program's own request maps its window.
e2e_start_xvfb 1024x768
cp "$build/velmorta" "$build/velmorta_empty_game" "$E2E_DIR/"
mkdir -p "$E2E_DIR/run"
cp -r "$build/run/." "$E2E_DIR/run/"
export SDL_AUDIODRIVER=dummy
: >"$E2E_DIR/game.txt"
: >"$E2E_DIR/empty.txt"
time_to_map() {  # program list: its start's seconds, appended to the list
  python3 "$measure" "$E2E_DIR/run" "../$1" >>"$E2E_DIR/$2.txt" ||
    e2e_fail "the window of $1 was not mapped"
}
for round in 1 2 3 4 5 6 7; do
  if ((round % 2)); then
    time_to_map velmorta game
    time_to_map velmorta_empty_game empty
  else
    time_to_map velmorta_empty_game empty
    time_to_map velmorta game
  fi
  echo "round $round: the game $(tail -n 1 "$E2E_DIR/game.txt") s," \
    "the empty game $(tail -n 1 "$E2E_DIR/empty.txt") s"
done
game=$(sort -g "$E2E_DIR/game.txt" | head -n 1)
empty=$(sort -g "$E2E_DIR/empty.txt" | head -n 1)
ratio=$(awk -v g="$game" -v e="$empty" 'BEGIN {printf "%.2f", g / e}')
echo "start: the quickest in $game s, $ratio times the empty game's quickest ($empty s)"
awk -v r="$ratio" 'BEGIN {exit !(r <= 1.6)}' || e2e_fail "the start takes $ratio times the empty game's"
echo "start time ok"
