#!/usr/bin/env bash
# The version dialog's label "Velmorta var0.35" at the dialogs' 12 px reads as its text: its
# period sits on the baseline like the letters beside it. A period drawn with a tail below the
# baseline reads as a comma ("var0,35"); the label has no descender, so the lowest row of its
# ink must be the letters' bottom row, inked across the label, and not a tail at one place.
# Usage: version_label.sh BUILD_DIR
source "$(dirname "$0")/lib.sh"
build=${1:?usage: version_label.sh BUILD_DIR}

# Prints the number of dark pixels in the lowest row of the rectangle that holds any, and that
# row: "COUNT ROW"; "0 -1" when the rectangle holds none.
lowest_ink_row() {
  local file=$1 x=$2 y=$3 w=$4 h=$5 row count
  for ((row = h - 1; row >= 0; row--)); do
    count=$(e2e_count "$file" "$x" $((y + row)) "$w" 1 'r<0.5&&g<0.5&&b<0.5')
    if [ "$count" -gt 0 ]; then
      echo "$count $row"
      return
    fi
  done
  echo "0 -1"
}

e2e_start_title "$build"
xdotool key --clearmodifiers alt+a
dialog=$(e2e_wait_window "Velmortaのﾊﾞｰｼﾞｮﾝ情報")
sleep 0.5
read -r dx dy _ _ < <(e2e_geometry "$dialog")
shot="$E2E_DIR/version.png"
e2e_screenshot "$shot"
# The label stands at (48, 8) of the dialog's client area, 12 px high; the OK button is below
# y 44.
read -r count row < <(lowest_ink_row "$shot" $((dx + 48)) $((dy + 4)) 150 30)
convert "$shot" -crop 150x30+$((dx + 48))+$((dy + 4)) +repage "$build/version_label.png"
echo "the label's lowest ink row ($row of the 30 from y 4) has $count dark pixels"
[ "$row" -ge 0 ] || e2e_fail "no label in the version dialog (shot: $build/version_label.png)"
[ "$count" -ge 10 ] ||
  e2e_fail "the label's lowest ink is $count pixels at one place: a tail below the baseline" \
    "(shot: $build/version_label.png)"
e2e_focus "$dialog"
xdotool key Return
e2e_close_window "$id"
e2e_wait_exit 10 || e2e_fail "the program ended with status $?"
echo "PASS"
