#!/usr/bin/env bash
# Logout: SIGTERM or SIGHUP ends the real program within 2 s, after it has saved what it could,
# and no box waits for an answer meanwhile; what could not be saved is said on stderr. Three
# cases: SIGTERM on the title with an INI file that cannot be written (a folder in its place);
# SIGHUP during a race, whose placement is then saved; SIGTERM while the error box about that
# INI file, opened when the window was closed, waits for its OK.
# Usage: logout.sh BUILD_DIR
source "$(dirname "$0")/lib.sh"
build=${1:?usage: logout.sh BUILD_DIR}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Sends the signal and waits for the end: fails unless it comes within 2 s with status 0.
end_by() {  # signal what
  local sent status=0
  sent=$(now_ms)
  kill "-$1" "$GAME_PID"
  e2e_until 3 0.05 e2e_game_ended || e2e_fail "$2: still running 3 s after SIG$1"
  wait "$GAME_PID" || status=$?
  GAME_PID=""
  local took=$(($(now_ms) - sent))
  [ "$took" -le 2000 ] || e2e_fail "$2: ended $took ms after SIG$1"
  [ "$status" -eq 0 ] || e2e_fail "$2: exit status $status after SIG$1"
  echo "$2: ended $took ms after SIG$1"
}

no_error_box() {
  [ -z "$(e2e_find_window "エラー")" ] || e2e_fail "$1: an error box waits for an answer"
}

ini="$E2E_DIR/velmorta.ini"
unwritable="velmorta.ini に書き込めません 同じ名前のフォルダーがあります。"

e2e_start_xvfb 1024x768
e2e_start_wm

# ---- SIGTERM on the title, the INI file a folder
mkdir "$ini"
e2e_start_game "$build"
id=$(e2e_wait_window "Velmorta( - .*)?")
sleep 1
end_by TERM "title"
no_error_box "title"
grep -qF "$unwritable" "$E2E_DIR/stderr.txt" ||
  e2e_fail "title: the unwritable INI file is not on stderr: $(cat "$E2E_DIR/stderr.txt")"
[ -d "$ini" ] || e2e_fail "title: the INI folder was replaced"

# ---- SIGHUP during a race: the placement is saved
rmdir "$ini"
e2e_start_game "$build"
id=$(e2e_wait_window "Velmorta( - .*)?")
e2e_wait_name "$id" '^Velmorta - 最高ﾀｲﾑ 59分59\.99秒$' >/dev/null
e2e_focus "$id"
e2e_tap z
xdotool keydown Up
sleep 1.5
end_by HUP "race"
xdotool keyup Up
grep -q '^Form1\.Bounds=0,' "$ini" || e2e_fail "race: no placement saved: $(cat "$ini" 2>&1)"

# ---- SIGTERM while the box about the INI file waits for its OK
rm -f "$ini"
mkdir "$ini"
e2e_start_game "$build"
id=$(e2e_wait_window "Velmorta( - .*)?")
sleep 1
wmctrl -i -c "$id"
e2e_wait_window "エラー" >/dev/null
end_by TERM "box at exit"
no_error_box "box at exit"

echo "logout: ok"
