#!/usr/bin/env bash
# How the game reaches the screen: one game drawn into the window's framebuffer (the default)
# and one drawn through SDL's renderer (VELMORTA_PRESENT=renderer, the way every frame was
# drawn before) are played side by side on X servers of their own by the test driver; their
# windows must show the same pixels at the title, at the "Ready" and "Go" signs and at the
# new-record ending. The default one must leave the processor nearly free on each screen, and
# take clearly less of it than the renderer.
source "$(dirname "$0")/lib.sh"
build=${1:?usage: presentation.sh BUILD_DIR}
helper="$(dirname "$0")/helpers/game_screens.sh"

echo "playing two games (three laps take the driver about two minutes)"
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

# Both games ran at the same time on the same machine, so the renderer's share is a yardstick
# that moves with the machine's load: the framebuffer must stay under 5% of a core, or, where
# the machine is loaded, under three quarters of what the renderer took on the same screen.
while read -r screen percent same reference; do
  [ "$screen" = "$same" ] || e2e_fail "the two games measured $screen and $same"
  echo "CPU on the $screen: $percent% of one core (the renderer: $reference%)"
  awk -v p="$percent" -v r="$reference" 'BEGIN {exit !(p <= 5 || p <= 0.75 * r)}' ||
    e2e_fail "$screen: $percent% of one core, the renderer $reference%"
done < <(paste -d ' ' "$E2E_DIR/framebuffer/cpu.txt" "$E2E_DIR/renderer/cpu.txt")
echo "presentation ok"
