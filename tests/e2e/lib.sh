# Helpers for the end-to-end tests: a private X server (Xvfb) of a fixed screen size, an optional
# window manager, the game started from a copy of the build's run folder, screenshots and pixel
# reads. Source it, then call e2e_start_xvfb first; every process started here is ended on exit.
#
#   e2e_start_xvfb [WxH]          starts Xvfb on a free display and exports DISPLAY
#   e2e_start_wm [WM]             starts the window manager (openbox, default, or xfwm4) and
#                                 waits until it manages windows and holds its keys (Alt+F4)
#                                 for good; E2E_PANEL=N keeps N pixels at the top of the screen
#                                 out of openbox's work area, as a desktop's panel does
#   e2e_start_game BUILD [AUDIO]  copies the program and its run folder into $E2E_DIR and starts
#                                 it there (SDL_AUDIODRIVER=AUDIO, default dummy; with disk the
#                                 sound is written to $E2E_DIR/run/sdlaudio.raw); sets GAME_PID.
#                                 E2E_PROGRAM names another program of the build to start instead
#                                 (velmorta_autopilot: the game with the test driver steering),
#                                 E2E_PROGRAM_ARGS its arguments; E2E_PREPARE a command run in the
#                                 copied run folder before the start (to put unusual files there);
#                                 E2E_RUN_AS a command the program is started through (setpriv
#                                 with another user, say).
#                                 Returns once the game shows a window or has ended (10 s at most)
#   e2e_wait_window NAME          waits for a top-level window whose whole name matches the regular
#                                 expression NAME; prints its id
#   e2e_find_window NAME          the same without waiting; prints nothing when there is none
#   e2e_wait_gone NAME [SECONDS]  waits until no such window is left (5 s at most); fails if one is
#   e2e_no_window NAME            succeeds when there is no such window
#   e2e_geometry ID               prints the client area: x y width height (screen coordinates)
#   e2e_screenshot FILE           the whole screen
#   e2e_rgb FILE X Y              prints the pixel's "r g b"
#   e2e_close_window ID           asks the window to close the way a user does (Alt+F4, once
#                                 the window is active; needs the window manager)
#   e2e_wait_exit [SECONDS]       waits for the game to end; returns its exit status
#   e2e_cpu_ns PID                the time all the process's threads have run, in nanoseconds
#                                 (the scheduler's count of every thread)
#   e2e_cpu_share PID SECONDS     prints the CPU share of the process over SECONDS from now, in
#                                 per cent of one core with one decimal
#   e2e_until SECONDS PAUSE CMD.. runs CMD (a command or function of the test, so it may call
#                                 e2e_fail) until it succeeds, PAUSE seconds between tries;
#                                 fails once SECONDS have passed without (both may be fractions)
#   e2e_side_by_side SCRIPT BUILD ARG..
#                                 runs `bash SCRIPT BUILD ARG` for each ARG at the same time (a
#                                 test's cases, each on its own X server), prints their outputs
#                                 in turn and fails when any of them failed
#   e2e_end_processes             ends the game, the X server and the window manager, and waits
#                                 for them (to start another server in the same test)
#   e2e_fail MESSAGE              reports and ends the test with failure
set -euo pipefail

E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/velmorta-e2e.XXXXXX")
E2E_PIDS=()
# Process groups of their own, for programs that start helpers which outlive them.
E2E_GROUPS=()
GAME_PID=""

# Ends the game, the X server and everything else started here, and waits until they are gone,
# so that a server started next never meets the remains of this one.
e2e_end_processes() {
  local pid group
  for pid in "${GAME_PID}" "${E2E_PIDS[@]}"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  done
  for group in "${E2E_GROUPS[@]}"; do
    kill -- "-$group" 2>/dev/null || true
  done
  for pid in "${GAME_PID}" "${E2E_PIDS[@]}" "${E2E_GROUPS[@]}"; do
    [ -n "$pid" ] && wait "$pid" 2>/dev/null || true
  done
  GAME_PID=""
  E2E_PIDS=()
  E2E_GROUPS=()
}

e2e_cleanup() {
  local status=$?
  e2e_end_processes
  if [ "$status" -ne 0 ] || [ -n "${E2E_KEEP:-}" ]; then
    echo "e2e: files kept in $E2E_DIR" >&2
  else
    rm -rf "$E2E_DIR"
  fi
}
trap e2e_cleanup EXIT

e2e_fail() {
  # Kept beside the test's files too, which outlive a run's output cut short.
  { echo "FAIL: $*" && e2e_report_game; } 2>&1 | tee -a "$E2E_DIR/failure.txt" >&2
  exit 1
}

# What a failing test leaves to read when the game still runs: the windows and which is active,
# and where each of the game's threads stands (a game that stopped answering shows where).
e2e_report_game() {
  [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null || return 0
  echo "--- the game still runs; active window: $(xdotool getactivewindow 2>/dev/null || echo none)"
  wmctrl -l 2>/dev/null || true
  command -v gdb >/dev/null || return 0
  echo "--- its threads"
  timeout 20 gdb -p "$GAME_PID" -batch -ex "thread apply all bt" 2>/dev/null |
    grep -E '^(Thread|#)' | cut -c1-200 || true
}

e2e_start_xvfb() {
  local size=${1:-1024x768}
  # Xvfb picks a free display itself and tells its number, so tests running at the same time
  # never share a server.
  local number_file="$E2E_DIR/display"
  # The background job opens the file itself, perhaps only after the first look at it: the
  # number an earlier server of this test wrote there must be gone by then, or the test would
  # take that display, freed and perhaps another test's server by now.
  rm -f "$number_file"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$number_file" \
    >"$E2E_DIR/xvfb.log" 2>&1 &
  E2E_PIDS+=($!)
  e2e_until 10 0.05 e2e_xvfb_answers "$number_file" ||
    e2e_fail "no X server could be started: $(cat "$E2E_DIR/xvfb.log")"
}

# Succeeds once the server started last has told its display and answers on it; fails the test
# when it has ended.
e2e_xvfb_answers() {  # number-file
  if [ -s "$1" ]; then
    export DISPLAY=":$(head -n 1 "$1")"
    xdpyinfo >/dev/null 2>&1 && return 0
  fi
  kill -0 "${E2E_PIDS[-1]}" 2>/dev/null ||
    e2e_fail "no X server could be started: $(cat "$E2E_DIR/xvfb.log")"
  return 1
}

e2e_start_wm() {
  # A window manager started on a busy machine, right after its X server, may be refused its
  # connection for a while (many servers starting at once); it is started again, a little later
  # each time.
  local attempt
  for attempt in 1 2 3 4 5; do
    if e2e_launch_wm "${1:-openbox}"; then
      # The first faked key changes the keyboard map, and the window manager takes its key grabs
      # anew: an Alt+F4 pressed meanwhile would reach the game. That first key is pressed now.
      python3 "$(dirname "${BASH_SOURCE[0]}")/helpers/settle_keyboard.py" ||
        e2e_fail "the window manager's keys did not settle"
      return 0
    fi
    echo "e2e: the window manager did not come up; starting it once more" >&2
    sleep "0.$attempt"
  done
  e2e_fail "the window manager did not start: $(tail -n 1 "$E2E_DIR/${1:-openbox}.log")"
}

e2e_launch_wm() {
  local wm=$1
  case "$wm" in
    openbox)
      local config=()
      if [ -n "${E2E_PANEL:-}" ]; then
        sed "/<margins>/,/<\/margins>/s|<top>0</top>|<top>$E2E_PANEL</top>|" \
          /etc/xdg/openbox/rc.xml >"$E2E_DIR/openbox-rc.xml"
        config=(--config-file "$E2E_DIR/openbox-rc.xml")
      fi
      openbox --sm-disable "${config[@]}" >"$E2E_DIR/openbox.log" 2>&1 &
      E2E_PIDS+=($!)
      ;;
    xfwm4)
      # xfwm4 reads its settings through xfconf, which needs a session bus: a private one, its
      # settings daemon kept in the test's folder, all in a process group ended with the test
      # (the settings daemon outlives the bus).
      mkdir -p "$E2E_DIR/xfwm4"
      XDG_CONFIG_HOME="$E2E_DIR/xfwm4" XDG_CACHE_HOME="$E2E_DIR/xfwm4" NO_AT_BRIDGE=1 \
        setsid dbus-run-session -- xfwm4 --compositor=off --sm-client-disable \
        >"$E2E_DIR/xfwm4.log" 2>&1 &
      E2E_GROUPS+=($!)
      ;;
    *) e2e_fail "unknown window manager $wm" ;;
  esac
  e2e_until 5 0.05 e2e_wm_manages
}
e2e_wm_manages() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }

e2e_start_game() {
  local build=$1
  local audio=${2:-dummy}
  local program=${E2E_PROGRAM:-velmorta}
  [ -x "$build/$program" ] || e2e_fail "no program at $build/$program"
  # The program beside its run folder, as in the build tree, so that what it writes beside
  # itself (its INI file) and in its current directory stays in the test's own folder.
  cp "$build/$program" "$E2E_DIR/$program"
  mkdir -p "$E2E_DIR/run"
  cp -r "$build/run/." "$E2E_DIR/run/"
  if [ -n "${E2E_PREPARE:-}" ]; then (cd "$E2E_DIR/run" && eval "$E2E_PREPARE"); fi
  e2e_launch_game "$program" "$audio"
  # A server that has just answered may still refuse the game's connection on a busy machine.
  # Until the game shows a window it is watched; refused like that, it is started once more (it
  # writes nothing without a display), and a second refusal is left to the test to report.
  e2e_until 10 0.05 e2e_game_shown_or_ended || return 0
  e2e_game_ended || return 0
  grep -q "no display to open" "$E2E_DIR/stderr.txt" && xdpyinfo >/dev/null 2>&1 || return 0
  echo "e2e: the X server refused the game ($(cat "$E2E_DIR/stderr.txt")); starting it again" >&2
  e2e_launch_game "$program" "$audio"
}
e2e_game_shown_or_ended() {
  [ -n "$(xdotool search --pid "$GAME_PID" 2>/dev/null | head -n 1)" ] || e2e_game_ended
}
e2e_game_ended() { ! kill -0 "$GAME_PID" 2>/dev/null; }

e2e_launch_game() {  # program audio
  (cd "$E2E_DIR/run" && SDL_AUDIODRIVER="$2" exec ${E2E_RUN_AS:-} "../$1" ${E2E_PROGRAM_ARGS:-} \
    >"$E2E_DIR/stdout.txt" 2>"$E2E_DIR/stderr.txt") &
  GAME_PID=$!
}

e2e_wait_window() {
  e2e_until 10 0.05 e2e_window_found "$1" || e2e_fail "no window \"$1\""
  echo "$E2E_FOUND"
}

# Succeeds once the window is there, its id in E2E_FOUND; fails the test when the game ended.
e2e_window_found() {
  E2E_FOUND=$(e2e_find_window "$1")
  [ -n "$E2E_FOUND" ] && return 0
  if [ -n "$GAME_PID" ] && e2e_game_ended; then
    e2e_fail "the program ended before its window \"$1\" appeared: $(cat "$E2E_DIR/stderr.txt")"
  fi
  return 1
}

# The id of a top-level window whose name matches the regular expression NAME as a whole. The
# window manager's list holds the UTF-8 names; xdotool alone misses names that are all Japanese.
e2e_find_window() {
  local id
  id=$(xdotool search --name "^$1\$" 2>/dev/null | head -n 1 || true)
  if [ -z "$id" ] && command -v wmctrl >/dev/null; then
    id=$(wmctrl -l 2>/dev/null | awk -v re="^$1\$" '{
      name = $0; sub(/^[^ ]+ +[^ ]+ +[^ ]+ /, "", name)
      if (name ~ re) { print $1; exit }
    }')
    [ -n "$id" ] && id=$((id))
  fi
  echo "$id"
}

e2e_wait_gone() {
  e2e_until "${2:-5}" 0.05 e2e_no_window "$1"
}
e2e_no_window() { [ -z "$(e2e_find_window "$1")" ]; }

e2e_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
                           /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}'
}

e2e_screenshot() {
  import -window root "$1"
}

e2e_rgb() {
  local p="p{$2,$3}"
  convert "$1" -format "%[fx:int(255*$p.r+0.5)] %[fx:int(255*$p.g+0.5)] %[fx:int(255*$p.b+0.5)]" \
    info:
}

e2e_close_window() {
  # The key goes to the active window: on a busy machine the window manager may take its time to
  # make the window so, and a key sent before goes elsewhere. Past 5 s it is sent all the same.
  e2e_until 5 0.1 e2e_activated "$1" || true
  sleep 0.2
  xdotool key --clearmodifiers alt+F4
}
e2e_activated() {  # id
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
  [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]
}

e2e_wait_exit() {
  local seconds=${1:-10} status=0
  e2e_until "$seconds" 0.05 e2e_game_ended || e2e_fail "the program did not end within $seconds s"
  wait "$GAME_PID" || status=$?
  GAME_PID=""
  return "$status"
}

e2e_until() {
  local seconds=$1 pause=$2
  shift 2
  local deadline
  deadline=$((${EPOCHREALTIME/./} + $(awk -v s="$seconds" 'BEGIN {printf "%d", s * 1000000}')))
  until "$@"; do
    [ "${EPOCHREALTIME/./}" -lt "$deadline" ] || return 1
    sleep "$pause"
  done
}

e2e_side_by_side() {
  local script=$1 build=$2 i status=0
  shift 2
  local runs=()
  for i in $(seq $#); do
    bash "$script" "$build" "${!i}" >"$E2E_DIR/side-$i.log" 2>&1 &
    runs+=($!)
  done
  E2E_PIDS+=("${runs[@]}")
  for i in $(seq $#); do
    wait "${runs[i - 1]}" || status=1
    cat "$E2E_DIR/side-$i.log"
  done
  return "$status"
}

e2e_cpu_ns() {
  local task sum=0 ran rest
  for task in /proc/"$1"/task/*/schedstat; do
    read -r ran rest <"$task" 2>/dev/null && sum=$((sum + ran))
  done
  echo "$sum"
}

e2e_cpu_share() {
  local before after
  before=$(e2e_cpu_ns "$1")
  sleep "$2"
  after=$(e2e_cpu_ns "$1")
  awk -v t=$((after - before)) -v s="$2" 'BEGIN {printf "%.1f", t / (s * 1e7)}'
}

# ---- the game's own screens
#   e2e_game_origin ID            prints the screen x y of the game screen's top-left corner
#                                 (the client area, below the 20-pixel menu bar and the strip)
#   e2e_count FILE X Y W H EXPR   prints how many pixels of the rectangle satisfy the ImageMagick
#                                 fx expression EXPR (channels r, g, b from 0 to 1)
#   e2e_differ A B X Y W H        succeeds when the rectangle differs between the two shots
#   e2e_focus ID                  gives the window the keyboard focus
#   e2e_wait_name ID REGEX [S]    waits until the window's name matches; prints the name
#   e2e_start_title BUILD [AUDIO] starts Xvfb (1024x768), the window manager and the game
#                                 (e2e_start_game's arguments and settings), waits until its main
#                                 window shows the title's caption of the reset record 59:59.99 and
#                                 focuses it; sets id (the window) and gx gy (e2e_game_origin)
#   e2e_watch X Y W H N S COND    starts watching the screen rectangle in the background, read
#                                 straight from the server every few milliseconds, for at least N
#                                 pixels meeting COND (a Python expression in r, g, b from 0 to 1)
#                                 within S seconds, and returns once it reads: for pictures shown
#                                 for a fraction of a second, which a screenshot and its analysis
#                                 may miss on a busy machine. Start it before what brings the
#                                 picture; `wait $E2E_WATCH` then succeeds when it was seen
#   e2e_watch_go SECONDS          e2e_watch for the start sequence's green "GO!" over the course
#                                 at gx gy, shown for half a second
#   e2e_shot_shows_go FILE        succeeds when the shot shows that "GO!"
#   e2e_is_title FILE             succeeds when the shot shows the title picture (its name in
#                                 yellow on its navy ground, in the upper part of the game screen
#                                 at gx gy)
#   e2e_watch_title SECONDS       e2e_watch for the title's navy ground (the rectangle and rule
#                                 of e2e_is_title), which neither a race nor an ending shows,
#                                 for a title that may be shown for a frame or two only
#   e2e_shows_title FILE          shoots the screen into FILE and succeeds when it shows the
#                                 title (for e2e_until); e2e_shows_no_title the other way round
#   e2e_ghost_pixels FILE         prints how many pixels of the game screen at gx gy have the
#                                 ghost car's colours: the red car averaged with road or grass
#                                 gives dull reds and browns that neither the course nor the
#                                 opaque car holds
#   e2e_race_to_record S HOOK [P] while a race runs, calls HOOK with a fresh shot of the screen
#                                 every P seconds (default a half), until the record file
#                                 changes; fails when the program ends first or S seconds passed
#   e2e_record_changed BEFORE     succeeds once the record file holds other bytes than BEFORE
#                                 (e2e_record_bytes); fails the test when the program ended

e2e_game_origin() {
  local x y w h
  read -r x y w h < <(e2e_geometry "$1")
  echo "$x $((y + 20 + 32))"
}

e2e_count() {
  convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -fx "$6" -format "%[fx:round(mean*w*h)]" info:
}

e2e_differ() {
  local a b
  a=$(convert "$1" -crop "${5}x${6}+${3}+${4}" +repage -depth 8 rgb:- | md5sum)
  b=$(convert "$2" -crop "${5}x${6}+${3}+${4}" +repage -depth 8 rgb:- | md5sum)
  [ "$a" != "$b" ]
}

e2e_focus() {
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
  xdotool windowfocus --sync "$1" >/dev/null 2>&1 || true
  sleep 0.2
}

e2e_wait_name() {
  local seconds=${3:-10}
  e2e_until "$seconds" 0.1 e2e_name_matches "$1" "$2" ||
    e2e_fail "the window's name is \"$E2E_NAME\", not /$2/, after $seconds s"
  echo "$E2E_NAME"
}
# Succeeds when the window's name, kept in E2E_NAME, matches the pattern.
e2e_name_matches() {  # id pattern
  E2E_NAME=$(xdotool getwindowname "$1" 2>/dev/null || true)
  [[ "$E2E_NAME" =~ $2 ]]
}

e2e_start_title() {
  e2e_start_xvfb 1024x768
  e2e_start_wm
  e2e_start_game "$@"
  id=$(e2e_wait_window "Velmorta( - .*)?")
  e2e_wait_name "$id" '^Velmorta - 最高ﾀｲﾑ 59分59\.99秒$' >/dev/null
  e2e_focus "$id"
  read -r gx gy < <(e2e_game_origin "$id")
}

e2e_watch() {
  local said="$E2E_DIR/watch-$BASHPID-$RANDOM"
  python3 "$(dirname "${BASH_SOURCE[0]}")/helpers/wait_pixels.py" "$@" >"$said" &
  E2E_WATCH=$!
  E2E_PIDS+=("$E2E_WATCH")
  e2e_until 60 0.02 e2e_watching "$said" "$E2E_WATCH" || e2e_fail "the pixel watcher did not start"
}
e2e_watching() { grep -qs watching "$1" || ! kill -0 "$2" 2>/dev/null; }

# The start's green "GO!": its rectangle over the course and how many of its letters' pixels
# show it (each green by 0.3 over red and blue), watched live or counted in a shot.
e2e_watch_go() {
  e2e_watch $((gx + 117)) $((gy + 165)) 160 55 1500 "$1" "g > r + 0.3 and g > b + 0.3"
}
e2e_shot_shows_go() {
  [ "$(e2e_count "$1" $((gx + 117)) $((gy + 165)) 160 55 'g>r+0.3&&g>b+0.3')" -gt 1500 ]
}

e2e_is_title() {
  local navy yellow
  navy=$(e2e_count "$1" $((gx + 20)) $((gy + 30)) 340 80 'b>0.25&&r<0.2&&g<0.2')
  yellow=$(e2e_count "$1" $((gx + 20)) $((gy + 30)) 340 80 'r>0.8&&g>0.6&&b<0.35')
  [ "$navy" -gt 5000 ] && [ "$yellow" -gt 3000 ]
}
e2e_watch_title() {
  e2e_watch $((gx + 20)) $((gy + 30)) 340 80 5000 "$1" "b > 0.25 and r < 0.2 and g < 0.2"
}

e2e_shows_title() {
  e2e_screenshot "$1"
  e2e_is_title "$1"
}
e2e_shows_no_title() { ! e2e_shows_title "$1"; }

e2e_ghost_pixels() {
  e2e_count "$1" "$gx" "$gy" 384 360 'r>0.45&&r<0.75&&g>0.15&&g<0.45&&r-g>0.2&&g>=b'
}

e2e_race_to_record() {
  local seconds=$1 hook=$2 pause=${3:-0.5} before
  before=$(e2e_record_bytes)
  e2e_until "$seconds" "$pause" e2e_race_shot "$before" "$hook" ||
    e2e_fail "no record was stored within $seconds s"
}

# Succeeds once the record differs from BEFORE; until then shows HOOK a fresh shot.
e2e_race_shot() {
  e2e_record_changed "$1" && return 0
  e2e_screenshot "$E2E_DIR/shot.png"
  "$2" "$E2E_DIR/shot.png"
  return 1
}

e2e_record_changed() {
  [ "$(e2e_record_bytes)" != "$1" ] && return 0
  kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "the program ended during the race"
  return 1
}

# e2e_tap KEY: presses a key long enough for a frame to see it down (the game reads the keys'
# state once a frame, not their presses).
e2e_tap() {
  xdotool keydown "$1"
  sleep 0.15
  xdotool keyup "$1"
}

# ---- the game's files
#   e2e_record_bytes [FILE]       prints a record file as hex digits (the copied run folder's
#                                 BestTime.dat unless named)
#   e2e_record_hundredths         prints the time BestTime.dat holds in hundredths
#   e2e_le32 HEX                  prints the number that 8 hex digits hold as a little-endian
#                                 32-bit word

e2e_record_bytes() {
  od -An -v -tx1 "${1:-$E2E_DIR/run/BestTime.dat}" | tr -d ' \n'
}

e2e_le32() {
  echo $((16#${1:6:2}${1:4:2}${1:2:2}${1:0:2}))
}

e2e_record_hundredths() {
  local b
  b=$(e2e_record_bytes)
  echo $((($(e2e_le32 "${b:0:8}") * 60 + $(e2e_le32 "${b:8:8}")) * 100 + $(e2e_le32 "${b:16:8}")))
}

# ---- window frames
#   e2e_motif ID                  prints the functions and decorations of the window's Motif hints
#   e2e_actions ID                prints the window manager's allowed actions for the window
#   e2e_has_action ID ACTION      succeeds when ACTION (MINIMIZE, RESIZE, ...) is allowed
#   e2e_caption_ink ID FILE       prints the width in pixels of the caption's ink in the window's
#                                 title bar, as the window manager draws it now (FILE: a scratch
#                                 name for the screenshots)

e2e_motif() {
  xprop -id "$1" _MOTIF_WM_HINTS | awk -F'= ' '{split($2, f, ", "); print f[2] + 0, f[3] + 0}'
}

e2e_actions() {
  xprop -id "$1" _NET_WM_ALLOWED_ACTIONS | sed 's/.*= //'
}

e2e_has_action() {
  e2e_actions "$1" | tr -d ' ' | tr ',' '\n' | grep -qx "_NET_WM_ACTION_$2"
}

# The caption's ink is what changes in the title bar when the caption is blanked; the caption is
# then put back, and the title bar must look as before, or the measure is not of the caption the
# program set.
e2e_caption_ink() {
  local id=$1 file=$2
  local name x y w h left right top bottom
  name=$(xprop -id "$id" _NET_WM_NAME | sed -n 's/^[^=]*= "\(.*\)"$/\1/p')
  [ -n "$name" ] || e2e_fail "window $id has no _NET_WM_NAME"
  read -r x y w h < <(e2e_geometry "$id")
  IFS=', ' read -r left right top bottom < <(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //')
  local title="$((w + left + right))x${top}+$((x - left))+$((y - top))"
  e2e_screenshot "$file.caption.png"
  xprop -id "$id" -f _NET_WM_NAME 8u -set _NET_WM_NAME " "
  sleep 0.3
  e2e_screenshot "$file.blank.png"
  xprop -id "$id" -f _NET_WM_NAME 8u -set _NET_WM_NAME "$name"
  sleep 0.3
  e2e_screenshot "$file.again.png"
  e2e_differ "$file.caption.png" "$file.again.png" "$((x - left))" "$((y - top))" \
    "$((w + left + right))" "$top" &&
    e2e_fail "the title bar of $id changed with its caption set again"
  convert "$file.caption.png" "$file.blank.png" -crop "$title" +repage -compose difference \
    -composite -threshold 0 -format "%@" info: | sed 's/x.*//'
}
