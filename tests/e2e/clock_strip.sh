#!/usr/bin/env bash
# How the race clock reads on the strip: the main form writes the template "  分    、    秒" at
# x 90 and the numbers over it at 90, 125 and 152, each on a white box. The ink of "、" must lie
# between the seconds' box and the hundredths' box, and all of "秒" right of the hundredths' box.
# Checked in screenshots of the main form with its clock written at 0:59.00 and at 0:5.07. In
# English the template is "  m     .     s": the same places for "." and "s". The four clocks
# are shot side by side, each on an X server of its own.
source "$(dirname "$0")/lib.sh"
build=${1:?usage: clock_strip.sh BUILD_DIR ["MIN SEC CENT SECONDS_END LANGUAGE INK INK"]}
export E2E_PROGRAM=velmorta_clock_strip

# Prints one character a column of the strip from x 90 to 229: 1 where the column holds red ink.
ink_columns() {  # shot x y
  convert "$1" -crop "140x16+$(($2 + 90))+$(($3 + 8))" +repage \
    -fx 'r>0.6&&g<0.6&&b<0.6' -scale 140x1! -threshold 0 -depth 8 txt:- |
    awk 'NR > 1 {printf "%s", ($0 ~ /#FFFFFF|white/) ? 1 : 0} END {print ""}'
}
clock_written_twice() { [ "$(grep -c "clock written" "$E2E_DIR/stderr.txt" || true)" -ge 2 ]; }
count_ink() {  # columns from to (strip x, to exclusive)
  echo "${1:$(($2 - 90)):$(($3 - $2))}" | tr -cd 1 | wc -c
}

# One clock (time, where the seconds' box ends, language, least ink of the separator and of the
# unit) on an X server of its own.
check_clock() {
  local min sec cent seconds_end language separator_ink unit_ink id x y shot columns comma unit
  read -r min sec cent seconds_end language separator_ink unit_ink <<<"$1"
  E2E_PROGRAM_ARGS="$min $sec $cent $language" e2e_start_game "$build"
  id=$(e2e_wait_window "Velmorta( - .*)?")
  # The title writes its own clock first; the second write of the given time comes after it.
  e2e_until 10 0.05 clock_written_twice || e2e_fail "the clock was not written within 10 s"
  sleep 0.5
  read -r x y _ _ < <(e2e_geometry "$id")
  y=$((y + 20))  # below the menu bar
  shot="$E2E_DIR/clock-$min-$sec-$cent-$language.png"
  e2e_screenshot "$shot"
  columns=$(ink_columns "$shot" "$x" "$y")
  echo "$min:$sec.$cent ($language) ink columns from x 90: $columns"
  # The boxes of the numbers: 9 px a digit (8 and the bold's pixel).
  comma=$(count_ink "$columns" "$seconds_end" 152)
  unit=$(count_ink "$columns" 170 230)
  echo "$min:$sec.$cent: separator ink in $comma columns between the boxes, unit ink in $unit columns right of them"
  [ "$comma" -ge "$separator_ink" ] ||
    e2e_fail "$min:$sec.$cent ($language): the separator is covered ($comma columns of ink between the boxes)"
  [ "$(count_ink "$columns" 179 196)" -ge "$unit_ink" ] && [ "$(count_ink "$columns" 170 179)" -eq 0 ] ||
    e2e_fail "$min:$sec.$cent ($language): the unit is not wholly right of the hundredths' box"
  # The hundredths' and seconds' digits are there too.
  [ "$(count_ink "$columns" 152 170)" -ge 8 ] || e2e_fail "$min:$sec.$cent: no hundredths"
  [ "$(count_ink "$columns" 125 "$seconds_end")" -ge 4 ] || e2e_fail "$min:$sec.$cent: no seconds"
  kill "$GAME_PID"
  wait "$GAME_PID" 2>/dev/null || true
  GAME_PID=""
}
if [ $# -ge 2 ]; then
  e2e_start_xvfb 1024x768
  check_clock "$2"
  exit 0
fi
e2e_side_by_side "$0" "$build" "0 59 0 143 ja 4 15" "0 5 7 134 ja 4 15" "0 59 0 143 en 2 4" \
  "0 5 7 134 en 2 4" || e2e_fail "a clock failed"
echo "clock strip ok"
