#!/usr/bin/env bash
# The real program under Xvfb with a window manager: its main window opens at 384 × 412 client
# pixels, shows the grey menu bar with its four items (the first one disabled), the black clock
# and laps strip and the game window with the title screen, idles without keeping a core busy,
# and ends with status 0 when its window is closed.
# e2e: runs alone
source "$(dirname "$0")/lib.sh"
build=${1:?usage: main_window.sh BUILD_DIR}

e2e_start_title "$build"
sleep 1
read -r x y width height < <(e2e_geometry "$id")
[ "$width" -eq 384 ] && [ "$height" -eq 412 ] || e2e_fail "client area ${width}x$height, not 384x412"
shot="$E2E_DIR/main_window.png"
e2e_screenshot "$shot"

expect_rgb() {  # x y "r g b" what
  local got
  got=$(e2e_rgb "$shot" "$((x + $1))" "$((y + $2))")
  [ "$got" = "$3" ] || e2e_fail "$4 at ($1, $2): $got, not $3"
}

# The menu bar: the classic grey face, 20 pixels high, with text in four places.
expect_rgb 1 1 "212 208 200" "menu bar"
expect_rgb 383 18 "212 208 200" "menu bar"
# Columns of the bar's text rows that hold anything but the face colour; runs of them separated
# by at least 8 empty columns are the items.
columns=$(convert "$shot" -crop "384x14+$x+$((y + 3))" +repage -fuzz 6% -fill white \
  -opaque "rgb(212,208,200)" -fill black +opaque white -scale 384x1! -threshold 99% \
  -depth 8 txt:- | awk 'NR > 1 {printf "%s", ($0 ~ /#000000|black/) ? 1 : 0}')
read -r -a items < <(echo "$columns" | awk '{
  n = 0; gap = 8; start = -1
  for (i = 1; i <= length($0); i++) {
    if (substr($0, i, 1) == "1") {
      if (gap >= 8) { if (start >= 0) printf "%d:%d ", start, last - start + 1; start = i - 1 }
      last = i - 1; gap = 0
    } else gap++
  }
  if (start >= 0) printf "%d:%d", start, last - start + 1
  print ""
}')
echo "menu bar text at columns (start:width): ${items[*]}"
[ "${#items[@]}" -eq 4 ] || e2e_fail "menu bar text in ${#items[@]} places, not 4: ${items[*]}"
# The first item is disabled (grey text); the others are enabled (black text).
for i in 0 1 2 3; do
  start=${items[$i]%%:*}
  span=${items[$i]##*:}
  darkest=$(convert "$shot" -crop "${span}x14+$((x + start))+$((y + 3))" +repage \
    -colorspace Gray -format '%[fx:int(255*minima)]' info:)
  if [ "$i" -eq 0 ]; then
    [ "$darkest" -ge 100 ] || e2e_fail "the disabled first item has text as dark as $darkest"
  else
    [ "$darkest" -le 60 ] || e2e_fail "item $((i + 1)) has no black text (darkest $darkest)"
  fi
done

# Below the bar: the black strip of the clock and laps, then the game window, black around the
# title picture, which the title screen shows in its middle.
for point in "5 21" "200 36" "380 51"; do expect_rgb $point "0 0 0" "clock and laps strip"; done
for point in "5 53" "192 60" "2 300"; do expect_rgb $point "0 0 0" "game window"; done
[ "$(e2e_rgb "$shot" $((x + 192)) $((y + 232)))" != "0 0 0" ] || e2e_fail "no title picture"

# Idling at its frame rate the program must leave the processor nearly free.
percent=$(e2e_cpu_share "$GAME_PID" 10)
echo "idle CPU use: $percent% of one core"
awk -v p="$percent" 'BEGIN {exit !(p <= 5)}' || e2e_fail "idle CPU use $percent% of one core"

closing=$(date +%s%N)
e2e_close_window "$id"
status=0
e2e_wait_exit 10 || status=$?
[ "$status" -eq 0 ] || e2e_fail "the program ended with status $status"
echo "ended $((($(date +%s%N) - closing) / 1000000)) ms after the close request"
echo "main window ok"
