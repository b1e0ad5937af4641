#!/usr/bin/env bash
# The installed game as its user meets it, with a fresh home folder as the current folder:
# without a display it says so and writes nothing; the first start shows the shipped record
# 59:59.99 and no message box; closing writes the INI file under ~/.config; the second start
# reads the user's record from ~/.local/share and the window's state back, and a reset writes
# the record there; nothing is ever written in the installed folders, not even by root, who
# could. The windows' class is the desktop entry's StartupWMClass, and the desktop entry, the
# metainfo and the installed program agree on the command.
#
#   installed.sh BUILD       installs the build into a private read-only prefix first
#   E2E_INSTALLED=/usr installed.sh BUILD   tests the game installed there (the package)
#
# The program is PREFIX/games/velmorta or PREFIX/bin/velmorta, its data the folder beside that
# holds them (share/games/velmorta, share/velmorta). Run as root, the game runs as the user
# nobody, who may write nothing of the installation; with E2E_AS_ROOT=1 it runs as root itself.
source "$(dirname "$0")/lib.sh"
build=${1:?usage: installed.sh BUILD_DIR}

if [ -n "${E2E_INSTALLED:-}" ]; then
  prefix=$E2E_INSTALLED
else
  prefix=$E2E_DIR/prefix
  cmake --install "$build" --prefix "$prefix" >/dev/null
  chmod -R a-w "$prefix"
  # Writable again at the end, so that the test's folder can be removed.
  trap 'status=$?; chmod -R u+w "$prefix"; (exit $status); e2e_cleanup' EXIT
fi
program=""
for candidate in "$prefix/games/velmorta" "$prefix/bin/velmorta"; do
  [ -x "$candidate" ] && program=$candidate && break
done
[ -n "$program" ] || e2e_fail "no installed program in $prefix/games or $prefix/bin"
data=""
for candidate in "$prefix/share/games/velmorta" "$prefix/share/velmorta"; do
  [ -f "$candidate/map.bmp" ] && data=$candidate && break
done
[ -n "$data" ] || e2e_fail "no installed data in $prefix/share"
# The whole data tree is installed, every course folder with it.
diff -r "$(dirname "$0")/../../data" "$data" >"$E2E_DIR/data.diff" ||
  e2e_fail "the installed data differ from data/: $(cat "$E2E_DIR/data.diff")"
desktop=$(grep -l '^Exec=velmorta' "$prefix"/share/applications/*.desktop) ||
  e2e_fail "no desktop entry of the game in $prefix/share/applications"
metainfo=$prefix/share/metainfo/$(basename "$desktop" .desktop).metainfo.xml
[ "$(sed -n 's/^Exec=//p' "$desktop")" = "$(basename "$program")" ] ||
  e2e_fail "the desktop entry starts $(sed -n 's/^Exec=//p' "$desktop"), not $program"
grep -qF "<binary>$(basename "$program")</binary>" "$metainfo" ||
  e2e_fail "$metainfo does not provide $(basename "$program")"
# The manual page names the data folder the build was configured with: where a package puts it
# (a private prefix given only at install time is not what the build was told).
if [ -n "${E2E_INSTALLED:-}" ]; then
  zcat "$prefix/share/man/man6/velmorta.6.gz" >"$E2E_DIR/velmorta.6"
  grep -qF ".I $data" "$E2E_DIR/velmorta.6" || e2e_fail "the manual page does not name $data"
fi

# The test's folder is open to the user the game runs as; the home folder is that user's.
chmod 755 "$E2E_DIR"
home=$E2E_DIR/home
mkdir "$home"
as_user=()
if [ "$(id -u)" -eq 0 ] && [ -z "${E2E_AS_ROOT:-}" ]; then
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  chown nobody:nogroup "$home"
elif [ -n "${E2E_AS_ROOT:-}" ] && [ "$(id -u)" -ne 0 ]; then
  e2e_fail "E2E_AS_ROOT=1 needs root"
fi
# The user's own environment: a home, no XDG variables, so their defaults are used.
run_as_user() {
  (cd "$home" && exec "${as_user[@]}" env -i PATH="$PATH" HOME="$home" ${DISPLAY:+DISPLAY=$DISPLAY} \
    SDL_AUDIODRIVER=dummy "$@")
}
start_installed() {  # [ARGUMENT]...
  run_as_user "$program" "$@" >"$E2E_DIR/stdout.txt" 2>"$E2E_DIR/stderr.txt" &
  GAME_PID=$!
}
record_bytes() {
  od -An -tx1 "$home/.local/share/velmorta/BestTime.dat" | tr -d ' \n'
}
top_level_windows() {
  wmctrl -l | wc -l
}

stamp=$E2E_DIR/stamp
touch "$stamp"
sleep 1  # so that anything written afterwards is newer than the stamp
written_in_installation() {
  find "$data" -newer "$stamp"
  find "$(dirname "$program")" -maxdepth 1 -name 'velmorta*' -newer "$stamp"
}

# ---- the command line of the installed program
version=$(run_as_user "$program" --version) || e2e_fail "--version failed"
[ "$(head -n 1 <<<"$version")" = "Velmorta var0.35" ] || e2e_fail "--version said: $version"
usage=$(run_as_user "$program" --help) || e2e_fail "--help failed"
grep -qF "$(realpath "$data")" <<<"$usage" || e2e_fail "--help does not name $data: $usage"
grep -qF "$home/.local/share/velmorta" <<<"$usage" || e2e_fail "--help does not name the record"

# ---- no display: a message, status 1, nothing written
status=0
(unset DISPLAY WAYLAND_DISPLAY && run_as_user "$program" >"$E2E_DIR/nodisplay.out" \
  2>"$E2E_DIR/nodisplay.err") || status=$?
[ "$status" -eq 1 ] || e2e_fail "without a display the program ended with status $status"
grep -q "no display" "$E2E_DIR/nodisplay.err" || e2e_fail "no message: $(cat "$E2E_DIR/nodisplay.err")"
[ -z "$(ls -A "$home")" ] || e2e_fail "without a display the program wrote $(ls -A "$home")"

e2e_start_xvfb 1024x768
e2e_start_wm

# ---- first start: the shipped record, no message box; maximized, then closed
start_installed
id=$(e2e_wait_window "Velmorta - 最高ﾀｲﾑ 59分59.99秒")
sleep 1.5
[ "$(top_level_windows)" -eq 1 ] || e2e_fail "more than the main window is open: $(wmctrl -l)"
class=$(xprop -id "$id" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "\(.*\)", "\(.*\)"$/\2/p')
wanted=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[ -n "$class" ] && [ "$class" = "$wanted" ] ||
  e2e_fail "the window's class \"$class\" is not the desktop entry's \"$wanted\""
e2e_screenshot "$E2E_DIR/first-start.png"
wmctrl -i -r "$id" -b add,maximized_vert,maximized_horz
sleep 1
e2e_close_window "$id"
e2e_wait_exit 10 || e2e_fail "the first start ended with status $?"
ini=$home/.config/velmorta/velmorta.ini
grep -q '^Form1\.Bounds=2,' "$ini" || e2e_fail "no maximized placement in $ini: $(cat "$ini" 2>&1)"

maximized() { xprop -id "$1" _NET_WM_STATE | grep -q MAXIMIZED_VERT; }

# ---- second start: the user's own record and the placement read back; a reset
printf '\001\000\000\000\002\000\000\000\003\000\000\000' >"$E2E_DIR/BestTime.dat"
run_as_user cp "$E2E_DIR/BestTime.dat" "$home/.local/share/velmorta/BestTime.dat"
start_installed
id=$(e2e_wait_window "Velmorta - 最高ﾀｲﾑ 1分2.03秒")
e2e_until 5 0.1 maximized "$id" || e2e_fail "the placement was not read back"
sleep 1
xdotool key --clearmodifiers alt+t
confirm=$(e2e_wait_window "確認")
sleep 0.3
e2e_focus "$confirm"
xdotool key y
e2e_wait_name "$id" "^Velmorta - 最高ﾀｲﾑ 59分59.99秒\$" 5 >/dev/null
[ "$(record_bytes)" = "3b0000003b00000063000000" ] || e2e_fail "the reset wrote $(record_bytes)"
e2e_close_window "$id"
e2e_wait_exit 10 || e2e_fail "the second start ended with status $?"

# ---- in English: the installed catalogue found from the program's folder
start_installed --lang en
id=$(e2e_wait_window "Velmorta - Best time 59 min 59.99 s")
e2e_close_window "$id"
e2e_wait_exit 10 || e2e_fail "the English start ended with status $?"

# ---- what was written, and where
[ "$(ls -A "$home" | tr '\n' ' ')" = ".config .local " ] ||
  e2e_fail "the home folder holds $(ls -A "$home")"
[ -z "$(written_in_installation)" ] || e2e_fail "written in the installation: $(written_in_installation)"
if [ -s "$E2E_DIR/stderr.txt" ] && grep -v "ALSA\|XDG_RUNTIME_DIR\|no audio device" \
  "$E2E_DIR/stderr.txt" | grep -q .; then
  e2e_fail "the game complained: $(cat "$E2E_DIR/stderr.txt")"
fi
echo "installed game ok"
