#!/usr/bin/env bash
# The main window fits the screen it opens on. Under Xvfb with openbox, on a table of screens
# (one with a panel's strip kept out of the work area), the automatic scale is the largest whose
# whole window, frame included, fits in nine tenths of the work area, and the whole frame lies in
# the work area. Ctrl++ stops at the largest scale that fits; a scale step moves the window as
# far as it must to stay wholly in the work area, keeping its centre where it can; "--scale 8"
# or Scale=8 is lowered to what fits with one line on stderr. Fullscreen (F11, Alt+Enter): the
# window fills the screen, the game screen is the scale-1 picture in whole squares centred on
# black, the pointer hides after standing still, the menu answers a click and Alt, leaving puts
# the window back where it was, and the choice is kept in the INI file, from where (or from
# "--fullscreen") the next start fills the screen. The parts run side by side, each on an X
# server of its own.
source "$(dirname "$0")/lib.sh"
build=${1:?usage: screen_fit.sh BUILD_DIR [PART | "SIZE SCALE [PANEL]"]}
ini="$E2E_DIR/velmorta.ini"  # beside the executable

fail() {
  e2e_screenshot "$E2E_DIR/failure.png" 2>/dev/null || true
  echo "--- velmorta.ini" >&2
  cat "$ini" >&2 2>/dev/null || true
  echo "--- game output" >&2
  cat "$E2E_DIR/stderr.txt" >&2 2>/dev/null || true
  e2e_fail "$*"
}

# The outer frame as the window manager reports it: x y width height.
frame_geometry() {
  local x y w h left right top bottom
  read -r x y w h < <(e2e_geometry "$1")
  IFS=', ' read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //')
  echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}

# The first screen's work area: x y width height.
work_area() {
  xprop -root _NET_WORKAREA | sed 's/.*= //' | awk -F', ' '{print $1, $2, $3, $4}'
}

# Fails unless the window's whole frame lies in the work area.
in_work_area() {
  local what=$1 fx fy fw fh ax ay aw ah
  read -r fx fy fw fh < <(frame_geometry "$id")
  read -r ax ay aw ah < <(work_area)
  ((fx >= ax && fy >= ay && fx + fw <= ax + aw && fy + fh <= ay + ah)) ||
    fail "$what: the frame ${fw}x$fh+$fx+$fy is not within the work area ${aw}x$ah+$ax+$ay"
}

# Waits until the client area has the size and stays so; fails after 6 s.
wait_client() {
  local want=$1 what=$2 last="" now=""
  e2e_until 6 0.1 client_settled "$want" || fail "$what: the client area is $now, not $want"
}
# Succeeds when the client area (in now) is the size, as it was at the last call (in last).
client_settled() {  # size
  local w h
  read -r _ _ w h < <(e2e_geometry "$id")
  last=$now
  now="$w $h"
  [ "$now" = "$1" ] && [ "$now" = "$last" ]
}

# Waits until the INI file holds the line; fails after 5 s (a burst of frames may hold the loop
# that writes it for two seconds).
wait_ini() {
  e2e_until 5 0.1 grep -qx "$1" "$ini" 2>/dev/null || fail "$2 did not keep $1"
}

start() {
  e2e_start_game "$build"
  id=$(e2e_wait_window "Velmorta( - .*)?")
  e2e_wait_name "$id" '^Velmorta - 最高ﾀｲﾑ 59分59\.99秒$' >/dev/null
  e2e_focus "$id"
}

stop() {
  e2e_close_window "$id"
  e2e_wait_exit 10 || fail "the program ended with status $?"
  e2e_end_processes
}

centre() {  # of the frame: x y
  local fx fy fw fh
  read -r fx fy fw fh < <(frame_geometry "$id")
  echo "$((fx + fw / 2)) $((fy + fh / 2))"
}

# ---- the automatic scale on common screens: size, scale, the panel's height. At 2 the client
# area is 824 high and openbox's frame 25: the window's 849 are nine tenths of 943.3, so 943 is
# too small for 2 and 944 is not, which only the frame decides. The screens side by side, each
# an X server of its own.
automatic_scale() {  # "size scale [panel]"
  local size scale panel what frame_h client_h
  read -r size scale panel <<<"$1"
  E2E_PANEL=${panel:-} e2e_start_xvfb "$size"
  E2E_PANEL=${panel:-} e2e_start_wm
  start
  what="automatic scale on $size${panel:+ with a panel of $panel}"
  wait_client "$((384 * scale)) $((412 * scale))" "$what"
  if [[ "$size" == 1920x94? ]]; then
    read -r _ _ _ frame_h < <(frame_geometry "$id")
    read -r _ _ _ client_h < <(e2e_geometry "$id")
    ((frame_h - client_h == 25)) || fail "$what: openbox's frame is $((frame_h - client_h)) high, not 25"
  fi
  in_work_area "$what"
  if [ "$size" = 1920x1080 ] && [ -z "$panel" ]; then
    # Already the largest that fits: Ctrl++ keeps it.
    xdotool key --clearmodifiers ctrl+equal
    sleep 1
    wait_client "768 824" "Ctrl++ at the largest scale on $size"
    in_work_area "Ctrl++ at the largest scale on $size"
  fi
  [ -s "$E2E_DIR/stderr.txt" ] && fail "$what: the game said: $(cat "$E2E_DIR/stderr.txt")"
  stop
  echo "$what ok"
}
# The parts side by side, each on an X server of its own (the automatic scale on one for each
# screen); PART alone runs one of them.
case ${2:-} in
  "")
    e2e_side_by_side "$0" "$build" automatic steps large fullscreen saved || fail "a part failed"
    echo "screen fit ok"
    exit 0
    ;;
  automatic)
    e2e_side_by_side "$0" "$build" "1280x1024 2" "1366x768 1" "1920x1080 2" "1920x1080 2 40" \
      "1920x1200 2" "2560x1440 3" "3840x2160 4" "1920x943 1" "1920x944 2" ||
      fail "the automatic scale"
    echo "automatic scale ok"
    exit 0
    ;;
  steps | large | fullscreen | saved) ;;
  *)
    automatic_scale "$2"
    exit 0
    ;;
esac

if [ "$2" = steps ]; then
  # ---- a scale step near the screen's edge, and back
  rm -f "$ini"
  e2e_start_xvfb 1920x1080
  e2e_start_wm
  E2E_PROGRAM_ARGS="--scale 1" start
  wait_client "384 412" "--scale 1"
  xdotool windowmove "$id" 700 900
  sleep 0.5
  read -r cx1 _ < <(centre)
  xdotool key --clearmodifiers ctrl+equal
  wait_client "768 824" "Ctrl++ from scale 1"
  in_work_area "Ctrl++ near the bottom of the screen"
  read -r cx2 cy2 < <(centre)
  read -r _ fy fw fh < <(frame_geometry "$id")
  ((cx2 - cx1 <= 1 && cx1 - cx2 <= 1)) || fail "Ctrl++ moved the centre across from $cx1 to $cx2"
  ((fy + fh == 1080)) || fail "Ctrl++ moved the window further than to the bottom edge: $fy + $fh"
  xdotool key --clearmodifiers ctrl+minus
  wait_client "384 412" "Ctrl+- back to scale 1"
  read -r cx3 cy3 < <(centre)
  ((cx3 - cx2 <= 1 && cx2 - cx3 <= 1 && cy3 - cy2 <= 1 && cy2 - cy3 <= 1)) ||
    fail "Ctrl+- moved the centre from $cx2,$cy2 to $cx3,$cy3"
  stop
  echo "scale steps ok"
fi

if [ "$2" = large ]; then
  # ---- a scale too large for the screen, from the command line and from the INI file
  for source in "--scale 8" "Scale=8"; do
    rm -f "$ini"
    args=""
    case "$source" in
      --*) args=$source ;;
      *) printf '[Options]\n%s\n' "$source" >"$ini" ;;
    esac
    e2e_start_xvfb 1280x1024
    e2e_start_wm
    E2E_PROGRAM_ARGS=$args start
    wait_client "768 824" "$source on 1280 x 1024"
    in_work_area "$source on 1280 x 1024"
    [ "$(wc -l <"$E2E_DIR/stderr.txt")" = 1 ] && grep -q "scale 8 does not fit" "$E2E_DIR/stderr.txt" ||
      fail "$source was not lowered with one line: $(cat "$E2E_DIR/stderr.txt")"
    stop
    # Lowered for this screen, the setting stays for a larger one.
    [ "$source" = "--scale 8" ] || grep -qx "Scale=8" "$ini" || fail "the INI file lost Scale=8"
  done
  echo "too large a scale ok"
fi

if [ "$2" = fullscreen ]; then
  # ---- fullscreen at 1920 x 1080, beside the scale-1 window of the same run
  printf '[Options]\nScale=1\n' >"$ini"
  e2e_start_xvfb 1920x1080
  e2e_start_wm
  start
  wait_client "384 412" "Scale=1"
  xdotool windowmove "$id" 100 60
  sleep 0.5
  read -r x y w h < <(e2e_geometry "$id")
  windowed="$x $y $w $h"
  e2e_screenshot "$E2E_DIR/scale1.png"
  convert "$E2E_DIR/scale1.png" -crop "384x360+$x+$((y + 52))" +repage -depth 8 "rgb:$E2E_DIR/scale1.rgb"

  xdotool key --clearmodifiers F11
  wait_client "1920 1080" "F11"
  read -r x y _ _ < <(e2e_geometry "$id")
  [ "$x $y" = "0 0" ] || fail "fullscreen, the window lies at $x, $y"
  wait_ini Fullscreen=1 F11
  sleep 0.5
  e2e_screenshot "$E2E_DIR/full.png"
  convert "$E2E_DIR/full.png" -depth 8 "rgb:$E2E_DIR/full.rgb"
  # 384 x 412 at 2 is 768 x 824, centred: its corner at (576, 128); the game screen 52 rows down.
  python3 - "$E2E_DIR/scale1.rgb" "$E2E_DIR/full.rgb" <<'PY' || fail "the fullscreen picture is not the scale-1 picture in 2 x 2 squares on black"
import sys
one = open(sys.argv[1], "rb").read()
full = open(sys.argv[2], "rb").read()
W, H, w, h, s, left, top = 1920, 1080, 384, 360, 2, 576, 128 + 52 * 2
assert len(one) == w * h * 3 and len(full) == W * H * 3, "sizes"
def at(x, y):
    i = (y * W + x) * 3
    return full[i:i + 3]
bad = sum(1 for y in range(h) for x in range(w) for dy in range(s) for dx in range(s)
          if at(left + s * x + dx, top + s * y + dy) != one[(y * w + x) * 3:(y * w + x) * 3 + 3])
# Around the picture (768 x 824 at 576, 128) the screen is black: sampled every 8 pixels.
lit = sum(1 for y in range(0, H, 8) for x in range(0, W, 8)
          if not (576 <= x < 576 + 768 and 128 <= y < 128 + 824) and at(x, y) != b"\0\0\0")
print(f"fullscreen: {bad} of {w * h * s * s} pixels differ from scale 1, {lit} lit around")
sys.exit(1 if bad or lit else 0)
PY

  # The pointer hides once it has stood still for two seconds, and shows again when moved.
  pointer() {
    python3 "$(dirname "$0")/helpers/pointer_shown.py" || fail "the pointer's cursor cannot be read"
  }
  wait_pointer() {
    e2e_until "$2" 0.1 pointer_is "$1" || fail "the pointer is not $1 $3"
  }
  pointer_is() { [ "$(pointer)" = "$1" ]; }
  # A second after a move it still shows. A reading that ends later than 1.8 s after the move
  # (a busy machine) says nothing of that, and the move is made again.
  still_shown_after_a_second() {
    local moved=${EPOCHREALTIME/./} seen
    xdotool mousemove "$1" 600
    sleep 1
    seen=$(pointer)
    ((${EPOCHREALTIME/./} - moved < 1800000)) || return 2
    [ "$seen" = shown ] || fail "the pointer hid a second after it moved"
  }
  for x in 960 940 960 940 960; do
    status=0
    still_shown_after_a_second "$x" || status=$?
    ((status != 2)) && break
  done
  ((status == 0)) || fail "no reading of the pointer came within 1.8 s of a move"
  wait_pointer hidden 3 "after three seconds standing still"
  xdotool mousemove 980 620
  wait_pointer shown 1 "after it moved again"

  # The menu: a click on "ﾊﾞｰｼﾞｮﾝ情報(&A)" (330, 10 of the picture) opens the version dialog.
  about="Velmortaのﾊﾞｰｼﾞｮﾝ情報"
  xdotool mousemove $((576 + 330 * 2)) $((128 + 10 * 2)) click 1
  dialog=$(e2e_wait_window "$about")
  e2e_focus "$dialog"
  xdotool key Return
  e2e_wait_gone "$about" 5 || fail "Enter did not close the version dialog"
  # Alt+T, the reset's access key, asks to confirm.
  e2e_focus "$id"
  xdotool key --clearmodifiers alt+t
  e2e_wait_window "確認" >/dev/null
  xdotool key n
  e2e_wait_gone "確認" 5 || fail "N did not answer the confirmation"
  wait_client "1920 1080" "fullscreen after the dialogs"

  e2e_focus "$id"
  xdotool key --clearmodifiers alt+Return
  wait_client "384 412" "Alt+Enter back"
  sleep 0.5
  read -r x y w h < <(e2e_geometry "$id")
  [ "$x $y $w $h" = "$windowed" ] || fail "back from fullscreen the window is at $x $y $w $h, not $windowed"
  wait_ini Fullscreen=0 Alt+Enter
  stop
  echo "fullscreen ok"
fi

if [ "$2" = saved ]; then
  # ---- the saved switch, and --fullscreen for one run
  printf '[Options]\nFullscreen=1\n' >"$ini"
  e2e_start_xvfb 1920x1080
  e2e_start_wm
  start
  wait_client "1920 1080" "Fullscreen=1"
  xdotool key --clearmodifiers F11
  wait_client "768 824" "F11 from a fullscreen start"
  in_work_area "F11 from a fullscreen start"
  wait_ini Fullscreen=0 "F11 from a fullscreen start"
  stop
  e2e_start_xvfb 1920x1080
  e2e_start_wm
  E2E_PROGRAM_ARGS="--fullscreen" start
  wait_client "1920 1080" "--fullscreen"
  stop
  grep -qx "Fullscreen=0" "$ini" || fail "--fullscreen changed the INI file's choice"
  echo "the saved switch ok"
fi
