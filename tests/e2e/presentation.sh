#!/usr/bin/env bash
# How the game reaches the screen: one game drawn into the window's framebuffer (the default)
# and one drawn through SDL's renderer (VELMORTA_PRESENT=renderer, every frame through
# textures) are played side by side on X servers of their own by the test driver; their
# windows must show the same pixels at the title, at the "Ready" and "Go" signs and at the
# new-record ending. Beside each game the emptiest SDL game at the same pace runs on the same X
# server (velmorta_empty_game: its window's framebuffer filled and sent every 16 ms, the sound
# device open and idle), and the default game's CPU share must stay near that one's on each
# screen: the median of five rounds of the ratio at most 1.3 on the title and on the ending,
# where nothing moves, and 2.0 in the race. A share means something only beside one measured at
# the same time on the same machine; the margins leave room for its noise, not for a regression.
# On an idle machine the title and the ending measure 0.7 to 0.9 and the race 1.4 to 1.6.
# e2e: runs alone
source "$(dirname "$0")/lib.sh"
build=${1:?usage: presentation.sh BUILD_DIR}
helper="$(dirname "$0")/helpers/game_screens.sh"

echo "playing two games (about two minutes and a half)"
bash "$helper" "$build" "$E2E_DIR/framebuffer" >"$E2E_DIR/framebuffer.log" 2>&1 &
framebuffer=$!
VELMORTA_PRESENT=renderer bash "$helper" "$build" "$E2E_DIR/renderer" \
  >"$E2E_DIR/renderer.log" 2>&1 &
renderer=$!
wait "$framebuffer" || e2e_fail "the framebuffer game: $(tail -n 5 "$E2E_DIR/framebuffer.log")"
wait "$renderer" || e2e_fail "the renderer game: $(tail -n 5 "$E2E_DIR/renderer.log")"

for screen in title ready go ending; do
  a="$E2E_DIR/framebuffer/$screen.png"
  b="$E2E_DIR/renderer/$screen.png"
  [ "$(identify -format %wx%h "$a")" = 384x412 ] || e2e_fail "$screen: a window of $(identify -format %wx%h "$a")"
  differing=$(compare -metric AE "$a" "$b" null: 2>&1 || true)
  echo "$screen: $differing pixels differ"
  [ "$differing" = 0 ] || e2e_fail "the $screen differs in $differing pixels"
done

# The median of the five rounds' ratios of a screen in a cpu.txt.
median_ratio() {
  awk -v screen="$2" '$1 == screen && $3 > 0 {print $2 / $3}' "$1" | sort -g |
    awk '{r[NR] = $1} END {if (NR == 5) printf "%.2f", r[3]}'
}
for limit in title:1.3 race:2.0 ending:1.3; do
  screen=${limit%:*}
  ratio=$(median_ratio "$E2E_DIR/framebuffer/cpu.txt" "$screen")
  [ -n "$ratio" ] || e2e_fail "no five rounds measured on the $screen: $(cat "$E2E_DIR/framebuffer/cpu.txt")"
  echo "CPU on the $screen: $ratio times the empty game's (the renderer:" \
    "$(median_ratio "$E2E_DIR/renderer/cpu.txt" "$screen") times)"
  grep "^$screen " "$E2E_DIR/framebuffer/cpu.txt" | sed 's/^/  game, empty game (% of a core): /'
  awk -v r="$ratio" -v l="${limit#*:}" 'BEGIN {exit !(r <= l)}' ||
    e2e_fail "$screen: $ratio times the empty game's share, more than ${limit#*:}"
done
echo "presentation ok"
