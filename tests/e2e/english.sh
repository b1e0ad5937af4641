#!/usr/bin/env bash
# The game in English beside the Japanese one. Japanese stays the game's choice whatever the
# desktop's locale says. With --lang en the captions, the menu, the boxes and the title picture
# are English, at scale 1 and 2 every text of the menu bar, the strip, the dialogs and the boxes
# stands whole in its own place, the menu's access keys are the English ones and the boxes answer
# their English keys. A run folder without the catalogue plays in Japanese and says why; a FIFO
# in the English readme's place is reported in an English box. The parts run side by side,
# each on an X server of its own.
source "$(dirname "$0")/lib.sh"
build=${1:?usage: english.sh BUILD_DIR [japanese | courses | boxes | dialogs | error]}

# Runs of columns of the shot's area (x y width height) that hold anything but the colour,
# apart by at least `gap` columns: "start:width" each, start relative to x.
text_runs() {  # file x y width height colour gap
  convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -fuzz 6% -fill "rgb(0,255,0)" -opaque "$6" \
    -fuzz 0 -fill black +opaque "rgb(0,255,0)" -fill white -opaque "rgb(0,255,0)" \
    -scale "${4}x1!" -threshold 99% -depth 8 txt:- |
    awk 'NR > 1 {printf "%s", ($0 ~ /#000000|black/) ? 1 : 0} END {print ""}' |
    awk -v g="$7" '{
      n = 0; gap = g; start = -1
      for (i = 1; i <= length($0); i++) {
        if (substr($0, i, 1) == "1") {
          if (gap >= g) { if (start >= 0) printf "%d:%d ", start, last - start + 1; start = i - 1 }
          last = i - 1; gap = 0
        } else gap++
      }
      if (start >= 0) printf "%d:%d", start, last - start + 1
      print ""
    }'
}

# The bounding box "x y width height" of the dark ink (the texts' black) in the shot's area
# (x y width height), relative to it; empty when there is none.
ink_box() {  # file x y width height
  convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -colorspace Gray -threshold 30% -negate \
    -bordercolor black -border 1 -format "%@" info: 2>/dev/null |
    awk -F'[x+]' '$1 > 0 && $2 > 0 {print $3 - 1, $4 - 1, $1, $2}'
}

# The box window's picture once it is drawn (the face colour in its bottom corners), in
# $E2E_DIR/NAME.png; sets bw and bh.
shoot_box() {  # window-id name
  sleep 0.25
  e2e_until 10 0.25 box_drawn "$1" "$2" || e2e_fail "the box $2 was not drawn"
}
box_drawn() {  # window-id name
  local bx by shot="$E2E_DIR/$2-shot.png" box="$E2E_DIR/$2.png"
  read -r bx by bw bh < <(e2e_geometry "$1")
  e2e_screenshot "$shot"
  convert "$shot" -crop "${bw}x${bh}+$bx+$by" +repage "$box"
  [ "$(e2e_rgb "$box" 1 $((bh - 2)))" = "212 208 200" ] &&
    [ "$(e2e_rgb "$box" $((bw - 2)) $((bh - 2)))" = "212 208 200" ]
}

# Fails unless the area (designed pixels at the scale: x y width height) holds ink that keeps
# `margin` designed pixels from its left and right edges.
ink_inside() {  # file scale what margin x y width height
  local file=$1 k=$2 what=$3 m=$4 box ix iw
  box=$(ink_box "$file" $(($5 * k)) $(($6 * k)) $(($7 * k)) $(($8 * k)))
  echo "$what at scale $k: ink at ${box:-nowhere} of $(($7 * k)) columns"
  [ -n "$box" ] || e2e_fail "scale $k: $what shows no text"
  read -r ix _ iw _ <<<"$box"
  [ "$ix" -ge $((m * k)) ] && [ $((ix + iw)) -le $(((${7} - m) * k)) ] ||
    e2e_fail "scale $k: $what's text reaches its edge: ink at $box of $(($7 * k)) columns"
}

# A box keeps its window, hidden, for the next box: gone is no longer shown.
wait_gone() { e2e_until 10 0.1 not_shown "$1" || e2e_fail "the window \"$1\" stayed open"; }
not_shown() { ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }

# Starts a run (E2E_PROGRAM_ARGS as set) and waits for the caption; sets id, x y w h and shot.
start_run() {  # screen caption-pattern shot-name
  e2e_start_xvfb "$1"
  e2e_start_wm
  e2e_start_game "$build"
  id=$(e2e_wait_window "Velmorta( - .*)?")
  e2e_wait_name "$id" "$2" >/dev/null
  e2e_focus "$id"
  sleep 1
  read -r x y w h < <(e2e_geometry "$id")
  shot="$E2E_DIR/$3.png"
  e2e_screenshot "$shot"
  convert "$shot" -crop "${w}x${h}+$x+$y" +repage "$E2E_DIR/$3-window.png"
}

# Opens the box of the main window's Alt+letter and shoots it as NAME (shoot_box); sets box.
open_box() {  # letter caption name
  e2e_focus "$id"
  xdotool key --clearmodifiers "alt+$1"
  box=$(e2e_wait_window "$2")
  shoot_box "$box" "$3"
}

# Answers the open box with the key and waits for it to go.
close_box() {  # caption key
  e2e_focus "$box"
  xdotool key "$2"
  wait_gone "$1"
}

# The parts side by side, each on an X server of its own; PART alone runs one of them.
part=${2:-}
case $part in "" | japanese | courses | boxes | dialogs | error) ;; *) e2e_fail "no part $part" ;; esac
if [ -z "$part" ]; then
  e2e_side_by_side "$0" "$build" japanese courses boxes dialogs error || e2e_fail "a part failed"
  echo "english ok"
  exit 0
fi

if [ "$part" = japanese ]; then
  # ---- Japanese, though everything of the desktop asks for English
  LANGUAGE=en LANG=en_US.UTF-8 LC_ALL=C.UTF-8 E2E_PROGRAM_ARGS="--scale 1" \
    start_run 1024x768 '^Velmorta - 最高ﾀｲﾑ 59分59\.99秒$' japanese
  e2e_end_processes
  E2E_PROGRAM_ARGS="--scale 1 --lang ja" start_run 1024x768 '^Velmorta - 最高ﾀｲﾑ 59分59\.99秒$' ja
  compare -metric AE "$E2E_DIR/japanese-window.png" "$E2E_DIR/ja-window.png" null: 2>/dev/null ||
    e2e_fail "the desktop's English locale changed the Japanese game's window"
  e2e_end_processes

  # ---- English at scale 1 and 2
  for scale in 1 2; do
    E2E_PROGRAM_ARGS="--scale $scale --lang en" \
      start_run 1920x1080 '^Velmorta - Best time 59 min 59\.99 s$' "english-$scale"
    [ "$w" -eq $((384 * scale)) ] || e2e_fail "scale $scale: the window is $w wide"
    window="$E2E_DIR/english-$scale-window.png"
    read -r -a items < <(text_runs "$window" 0 $((3 * scale)) "$w" $((14 * scale)) \
      "rgb(212,208,200)" $((8 * scale)))
    echo "scale $scale: menu bar text at ${items[*]}"
    [ "${#items[@]}" -eq 4 ] || e2e_fail "scale $scale: the menu bar's text in ${#items[@]} places"
    last=${items[3]}
    [ $((${last%%:*} + ${last##*:})) -lt "$w" ] || e2e_fail "scale $scale: the menu bar is cut"
    # The strip: the clock's, the laps' and the course name's white boxes, each in its own place.
    read -r -a boxes < <(text_runs "$window" 0 $((26 * scale)) "$w" $((12 * scale)) black 1)
    echo "scale $scale: strip boxes at ${boxes[*]}"
    [ "${#boxes[@]}" -eq 3 ] || e2e_fail "scale $scale: ${#boxes[@]} boxes on the strip, not 3"
    limits=($((230 * scale)) $((312 * scale)) "$w")
    for i in 0 1 2; do
      start=${boxes[$i]%%:*}
      end=$((start + ${boxes[$i]##*:}))
      [ "$end" -lt "${limits[$i]}" ] ||
        e2e_fail "scale $scale: strip box $((i + 1)) reaches column $end, past ${limits[$i]}"
    done
    # The title picture (352 x 336, its top left at 4, 76 of the window): English words below
    # the same logo.
    if [ "$scale" -eq 1 ]; then
      ja_window="$E2E_DIR/ja-window.png"
      e2e_differ "$ja_window" "$window" 20 356 320 34 || e2e_fail "the title's prompt is Japanese"
      e2e_differ "$ja_window" "$window" 60 186 240 28 || e2e_fail "the title's subtitle is Japanese"
      e2e_differ "$ja_window" "$window" 20 92 320 84 && e2e_fail "the title's logo changed"
    fi
    e2e_end_processes
  done

  # ---- no catalogue: the whole game stays Japanese, pictures too, and says why
  E2E_PREPARE="rm -r locale" E2E_PROGRAM_ARGS="--scale 1 --lang en" \
    start_run 1024x768 '^Velmorta - 最高ﾀｲﾑ 59分59\.99秒$' fallback
  grep -q "no en message catalogue in .*/locale; the game is in Japanese" "$E2E_DIR/stderr.txt" ||
    e2e_fail "the missing catalogue was not reported: $(cat "$E2E_DIR/stderr.txt")"
  compare -metric AE "$E2E_DIR/ja-window.png" "$E2E_DIR/fallback-window.png" null: 2>/dev/null ||
    e2e_fail "without its catalogue the English run's window is not the Japanese one"
fi

if [ "$part" = courses ]; then
  # ---- every shipped course's English name whole in its place right of the laps
  for course in tight fast boost eight; do
    E2E_PROGRAM_ARGS="--scale 1 --lang en --course $course" \
      start_run 1024x768 '^Velmorta - Best time' "course-$course"
    read -r -a boxes < <(text_runs "$E2E_DIR/course-$course-window.png" 0 26 "$w" 12 black 1)
    echo "course $course: strip boxes at ${boxes[*]}"
    name=${boxes[${#boxes[@]} - 1]}
    [ "${#boxes[@]}" -eq 3 ] && [ "${name%%:*}" -eq 312 ] && [ $((312 + ${name##*:})) -lt "$w" ] ||
      e2e_fail "course $course: its English name is not whole right of the laps: ${boxes[*]}"
    e2e_end_processes
  done
  rm "$E2E_DIR/velmorta.ini"  # which keeps the course chosen last
fi

if [ "$part" = boxes ]; then
  # ---- the English boxes and their keys: each menu command has a letter of its own; No keeps
  # the record of 1:02.03, Yes resets it; in a race Alt+R retires at once
  E2E_PREPARE="printf '\\001\\0\\0\\0\\002\\0\\0\\0\\003\\0\\0\\0' >BestTime.dat" \
    E2E_PROGRAM_ARGS="--scale 1 --lang en" start_run 1024x768 '^Velmorta - Best time 1 min 2\.03 s$' boxes
  xdotool key --clearmodifiers alt+a
  about=$(e2e_wait_window "About Velmorta")
  e2e_focus "$about"
  xdotool key Return
  wait_gone "About Velmorta"
  e2e_focus "$id"
  xdotool key --clearmodifiers alt+m
  readme=$(e2e_wait_window "Velmorta Readme")
  e2e_focus "$readme"
  xdotool key Return
  wait_gone "Velmorta Readme"
  for answer in n y; do
    e2e_focus "$id"
    xdotool key --clearmodifiers alt+t
    confirm=$(e2e_wait_window "Confirm")
    e2e_focus "$confirm"
    e2e_screenshot "$E2E_DIR/confirm-$answer.png"
    xdotool key "$answer"
    wait_gone "Confirm"
    [ "$answer" = y ] || e2e_wait_name "$id" '^Velmorta - Best time 1 min 2\.03 s$' >/dev/null
  done
  e2e_wait_name "$id" '^Velmorta - Best time 59 min 59\.99 s$' >/dev/null
  # In a race R is the retire command's alone, so Alt+R retires at once, back to the title.
  e2e_focus "$id"
  read -r gx gy < <(e2e_game_origin "$id")
  e2e_tap space
  e2e_until 10 0.25 e2e_shows_no_title "$E2E_DIR/race.png" || e2e_fail "Space did not start a race"
  sleep 1
  xdotool key --clearmodifiers alt+r
  e2e_until 10 0.25 e2e_shows_title "$E2E_DIR/retired.png" ||
    e2e_fail "Alt+R did not retire from the race"
  e2e_end_processes
fi

if [ "$part" = dialogs ]; then
  # ---- the dialogs' and the confirmation box's English texts whole at scale 1 and 2: each
  # caption's ink inside its button's focus frame, the About box's name inside its label, the
  # readme's lines left of the scroll bar, the question short of the box's right edge
  for k in 1 2; do
    E2E_PROGRAM_ARGS="--scale $k --lang en" start_run 1920x1080 '^Velmorta - Best time' "boxes-$k"
    open_box a "About Velmorta" "about-$k"
    [ "$bw" -eq $((216 * k)) ] || e2e_fail "scale $k: the About box is $bw wide"
    ink_inside "$E2E_DIR/about-$k.png" "$k" "the About box's name" 0 48 6 $((bw / k - 48)) 16
    [ "$(ink_box "$E2E_DIR/about-$k.png" $((208 * k)) 0 $((bw - 208 * k)) $((44 * k)))" = "" ] ||
      e2e_fail "scale $k: the About box's name runs past its label"
    ink_inside "$E2E_DIR/about-$k.png" "$k" "the About box's OK" 1 77 49 72 11
    close_box "About Velmorta" Return
    open_box m "Velmorta Readme" "readme-$k"
    [ "$bw" -eq $((531 * k)) ] || e2e_fail "scale $k: the Readme dialog is $bw wide"
    # The text area: inside the sunken edge, left of the 16 px scroll bar.
    ink_inside "$E2E_DIR/readme-$k.png" "$k" "the readme's lines" 0 4 4 509 318
    ink_inside "$E2E_DIR/readme-$k.png" "$k" "the Readme dialog's OK" 1 236 337 65 15
    close_box "Velmorta Readme" Return
    open_box t "Confirm" "confirm-$k"
    # Right of the icon, above the buttons, to the box's edge.
    ink_inside "$E2E_DIR/confirm-$k.png" "$k" "the question" 6 50 8 $((bw / k - 50)) 40
    left=$(((bw / k - 156) / 2))
    ink_inside "$E2E_DIR/confirm-$k.png" "$k" "the Yes button" 1 $((left + 5)) 65 65 13
    ink_inside "$E2E_DIR/confirm-$k.png" "$k" "the No button" 1 $((left + 86)) 65 65 13
    close_box "Confirm" n
    e2e_end_processes
  done
fi

if [ "$part" = error ]; then
  # ---- an English message box: the English readme is a FIFO, which the start says in English,
  # every line short of the box's right edge, at scale 1 and 2
  for k in 1 2; do
    e2e_start_xvfb 1920x1080
    e2e_start_wm
    E2E_PREPARE="rm en/Readme.txt && mkfifo en/Readme.txt" E2E_PROGRAM_ARGS="--lang en --scale $k" \
      e2e_start_game "$build"
    error=$(e2e_wait_window "Error")
    shoot_box "$error" "error-$k"
    # Right of the icon, above the OK button's row (23 px high, 16 below the text, 12 from the
    # bottom), to the box's edge.
    ink_inside "$E2E_DIR/error-$k.png" "$k" "the error" 6 50 8 $((bw / k - 50)) $((bh / k - 59))
    ink_inside "$E2E_DIR/error-$k.png" "$k" "the error's OK" 1 $(((bw / k - 75) / 2 + 5)) \
      $((bh / k - 30)) 65 13
    box=$error
    close_box "Error" Return
    e2e_end_processes
    rm -r "$E2E_DIR/run"  # the next copy of the run folder would write into the FIFO
  done
fi
echo "english, $part: ok"
