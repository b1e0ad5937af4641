#!/usr/bin/env bash
# Without any font covering Japanese (an empty fontconfig configuration) the program says so
# where the player looks: a message box naming the font packages to install. Once it is
# answered, the program runs on with its main window.
source "$(dirname "$0")/lib.sh"
build=${1:?usage: no_japanese_font.sh BUILD_DIR}

mkdir -p "$E2E_DIR/fontconfig"
cat >"$E2E_DIR/fontconfig/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><cachedir>$E2E_DIR/fontconfig/cache</cachedir></fontconfig>
CONF
export FONTCONFIG_FILE="$E2E_DIR/fontconfig/fonts.conf"

e2e_start_xvfb 1024x768
e2e_start_wm
e2e_start_game "$build"
box=$(e2e_wait_window "Velmorta: no Japanese font")
grep -q "no font covering Japanese" "$E2E_DIR/stderr.txt" || e2e_fail "nothing on standard error"
sleep 0.5
shot="$E2E_DIR/no_font.png"
e2e_screenshot "$shot"
read -r bx by bw bh < <(e2e_geometry "$box")
# The box shows its text: SDL's own box draws light text on a dark face.
ink=$(e2e_count "$shot" "$bx" "$by" "$bw" "$bh" 'r>0.7&&g>0.7&&b>0.7')
echo "message box ${bw}x$bh with $ink light pixels"
[ "$ink" -gt 300 ] || e2e_fail "the message box shows no text ($ink light pixels)"

e2e_focus "$box"
xdotool key --clearmodifiers Return
main=$(e2e_wait_window "Velmorta( - .*)?")
e2e_wait_gone "Velmorta: no Japanese font" 5 || e2e_fail "the message box stayed"
sleep 1
kill -0 "$GAME_PID" || e2e_fail "the program did not run on"
[ "$(grep -c "no font covering Japanese" "$E2E_DIR/stderr.txt")" -eq 1 ] ||
  e2e_fail "told more than once"
e2e_close_window "$main"
e2e_wait_exit 10 || e2e_fail "the program ended with status $?"
echo "no Japanese font ok"
