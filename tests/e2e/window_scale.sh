#!/usr/bin/env bash
# The window scale: at Scale=2 the client area is twice the designed 384 x 412, the game screen
# is the scale-1 picture in 2 x 2 squares, a menu item is clicked at twice its designed position,
# its dialog and a message box open at twice their designed sizes, and the text of the menu bar,
# the strip, the dialog and the box is drawn sharp at that size; Ctrl+- brings the window back to
# scale 1, Ctrl+= to 2 again, and the INI file keeps each.
source "$(dirname "$0")/lib.sh"
build=${1:?usage: window_scale.sh BUILD_DIR}

# A point of the menu item "ﾊﾞｰｼﾞｮﾝ情報(&A)" in designed pixels, from the window's client corner.
item_x=330
item_y=10
about="Velmortaのﾊﾞｰｼﾞｮﾝ情報"

start() {
  e2e_start_game "$build"
  id=$(e2e_wait_window "Velmorta( - .*)?")
  e2e_wait_name "$id" '^Velmorta - 最高ﾀｲﾑ 59分59\.99秒$' >/dev/null
  e2e_focus "$id"
  sleep 0.5
}

# Clicks the version item at the window's scale, takes the dialog's picture as raw RGB into FILE;
# prints the dialog's client size.
open_about() {
  local scale=$1 file=$2 x y w h dialog dx dy dw dh
  read -r x y w h < <(e2e_geometry "$id")
  xdotool mousemove $((x + item_x * scale)) $((y + item_y * scale)) click 1
  dialog=$(e2e_wait_window "$about")
  sleep 0.3
  read -r dx dy dw dh < <(e2e_geometry "$dialog")
  e2e_screenshot "$file.png"
  convert "$file.png" -crop "${dw}x${dh}+$dx+$dy" +repage -depth 8 "rgb:$file"
  e2e_focus "$dialog"
  xdotool key Return
  e2e_wait_gone "$about" 5 || e2e_fail "Enter did not close the version dialog"
  echo "$dw $dh"
}

# Opens the reset's confirmation box (Alt+T), takes its picture as raw RGB into FILE, answers
# No; prints the box's client size.
confirm_box() {
  local file=$1 box bx by bw bh
  e2e_focus "$id"
  xdotool key --clearmodifiers alt+t
  box=$(e2e_wait_window "確認")
  sleep 0.3
  read -r bx by bw bh < <(e2e_geometry "$box")
  e2e_screenshot "$file.png"
  convert "$file.png" -crop "${bw}x${bh}+$bx+$by" +repage -depth 8 "rgb:$file"
  xdotool key n
  e2e_wait_gone "確認" 5 || e2e_fail "N did not answer the confirmation"
  echo "$bw $bh"
}

# Succeeds when more than MIN of the 2 x 2 squares of a raw RGB picture hold more than one
# colour: text drawn at twice its size, not enlarged.
sharp() {
  local file=$1 w=$2 h=$3 min=$4 what=$5
  python3 - "$file" "$w" "$h" "$min" "$what" <<'PY' || e2e_fail "the text of $what at scale 2 is enlarged"
import sys
data, w, h, least, what = open(sys.argv[1], "rb").read(), int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
def px(x, y):
    i = (y * w + x) * 3
    return data[i:i + 3]
mixed = sum(1 for y in range(0, h - 1, 2) for x in range(0, w - 1, 2)
            if len({px(x, y), px(x + 1, y), px(x, y + 1), px(x + 1, y + 1)}) > 1)
print(f"{what} at scale 2: {mixed} squares of 2 x 2 with more than one colour")
sys.exit(0 if mixed > least else 1)
PY
}

# The game screen's pixels as raw RGB: the client area below the menu bar and the strip.
game_screen() {
  local shot=$1 scale=$2 out=$3 x y w h
  read -r x y w h < <(e2e_geometry "$id")
  convert "$shot" -crop "$((384 * scale))x$((360 * scale))+$x+$((y + 52 * scale))" +repage \
    -depth 8 "rgb:$out"
}

# Starts the game on a screen of the size, checks that its client area is of the scale and shoots
# the screen into NAME.png and the game screen into NAME.rgb.
start_at() {  # size scale what name
  local w h
  e2e_start_xvfb "$1"
  e2e_start_wm
  start
  read -r _ _ w h < <(e2e_geometry "$id")
  [ "$w $h" = "$((384 * $2)) $((412 * $2))" ] ||
    e2e_fail "$3: client area $w x $h, not $((384 * $2)) x $((412 * $2))"
  e2e_screenshot "$E2E_DIR/$4.png"
  game_screen "$E2E_DIR/$4.png" "$2" "$E2E_DIR/$4.rgb"
}

# Scale 1: automatic on a screen too small for 2.
start_at 1024x768 1 "automatic scale on 1024 x 768" scale1
read -r about_w about_h < <(open_about 1 "$E2E_DIR/about1.rgb")
read -r box_w box_h < <(confirm_box "$E2E_DIR/box1.rgb")
e2e_close_window "$id"
e2e_wait_exit 10 || e2e_fail "the program ended with status $?"
e2e_end_processes

# Scale 2 from the INI file.
printf '[Options]\nScale=2\n' >>"$E2E_DIR/velmorta.ini"
start_at 1920x1200 2 "Scale=2" scale2
python3 - "$E2E_DIR/scale1.rgb" "$E2E_DIR/scale2.rgb" <<'PY' || e2e_fail "the game screen at scale 2 is not the scale-1 picture doubled"
import sys
one = open(sys.argv[1], "rb").read()
two = open(sys.argv[2], "rb").read()
w, h = 384, 360
assert len(one) == w * h * 3 and len(two) == 4 * w * h * 3, "sizes"
bad = 0
for y in range(h):
    for x in range(w):
        a = one[(y * w + x) * 3:(y * w + x) * 3 + 3]
        for dy in (0, 1):
            i = ((2 * y + dy) * 2 * w + 2 * x) * 3
            if two[i:i + 3] != a or two[i + 3:i + 6] != a:
                bad += 1
print(f"game screen at scale 2: {bad} of {w * h} pixels differ from scale 1")
sys.exit(1 if bad else 0)
PY
# The menu bar's and the strip's text is drawn at twice its size, not enlarged: many 2 x 2
# squares there hold more than one colour.
read -r x y _ _ < <(e2e_geometry "$id")
convert "$E2E_DIR/scale2.png" -crop "768x104+$x+$y" +repage -depth 8 "rgb:$E2E_DIR/top2.rgb"
sharp "$E2E_DIR/top2.rgb" 768 104 500 "the menu bar and the strip"
read -r w2 h2 < <(open_about 2 "$E2E_DIR/about2.rgb")
[ "$w2 $h2" = "$((2 * about_w)) $((2 * about_h))" ] ||
  e2e_fail "the version dialog at scale 2 is $w2 x $h2, at scale 1 $about_w x $about_h"
sharp "$E2E_DIR/about2.rgb" "$w2" "$h2" 200 "the version dialog"
read -r w2 h2 < <(confirm_box "$E2E_DIR/box2.rgb")
[ "$w2 $h2" = "$((2 * box_w)) $((2 * box_h))" ] ||
  e2e_fail "the confirmation box at scale 2 is $w2 x $h2, at scale 1 $box_w x $box_h"
sharp "$E2E_DIR/box2.rgb" "$w2" "$h2" 200 "the confirmation box"

# Ctrl+- steps down to 1, Ctrl+= (the + key without Shift) up to 2 again; each is kept.
wait_scale() {
  local w h
  e2e_until 6 0.1 scale_kept "$1" ||
    e2e_fail "$2 left the client area at $w x $h: $(cat "$E2E_DIR/velmorta.ini")"
}
# Succeeds when the client area (in w and h) is that of the scale and the INI file keeps it.
scale_kept() {  # scale
  read -r _ _ w h < <(e2e_geometry "$id")
  [ "$w $h" = "$((384 * $1)) $((412 * $1))" ] &&
    tr -d '\r' <"$E2E_DIR/velmorta.ini" | grep -qx "Scale=$1"
}
e2e_focus "$id"
xdotool key --clearmodifiers ctrl+minus
wait_scale 1 Ctrl+-
xdotool key --clearmodifiers ctrl+equal
wait_scale 2 Ctrl+=
e2e_close_window "$id"
e2e_wait_exit 10 || e2e_fail "the program ended with status $?"
echo "window scale ok"
