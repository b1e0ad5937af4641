#!/usr/bin/env bash
# What the real program says on standard error, against what it is given: a DISPLAY naming a
# dead server or no display at all names that display and says the connection failed; a huge
# argument with control characters is echoed cut short and escaped; and a first race, with no
# best run yet, says nothing at all.
# Usage: messages.sh BUILD_DIR
source "$(dirname "$0")/lib.sh"
build=$(cd "${1:?usage: messages.sh BUILD_DIR}" && pwd)

# Runs the program with the environment's assignments and arguments given; its standard error
# goes to $E2E_DIR/said.txt; prints the status.
run() {
  local status=0
  (cd "$build/run" && env "$@" >/dev/null 2>"$E2E_DIR/said.txt") || status=$?
  echo "$status"
}

for display in :39 foo:bar; do
  status=$(run DISPLAY=$display WAYLAND_DISPLAY= "$build/velmorta")
  said=$(grep velmorta: "$E2E_DIR/said.txt" || true)
  [ "$status" -eq 1 ] || e2e_fail "DISPLAY=$display: status $status"
  [[ $said == *"the connection to DISPLAY=$display failed"* ]] ||
    e2e_fail "DISPLAY=$display: the display is not named: $said"
  [[ $said != *"is DISPLAY or WAYLAND_DISPLAY set"* ]] || e2e_fail "DISPLAY=$display: $said"
  echo "DISPLAY=$display: $said"
done

# Just under the 128 KiB the system allows one argument.
huge=$(head -c 131000 /dev/zero | tr '\0' x)
status=$(run "$build/velmorta" $'a\033[2Jb\n'"$huge")
[ "$status" -eq 2 ] || e2e_fail "a huge argument: status $status"
bytes=$(wc -c <"$E2E_DIR/said.txt")
[ "$bytes" -lt 300 ] || e2e_fail "a huge argument is echoed in $bytes bytes"
LC_ALL=C grep -q $'\033' "$E2E_DIR/said.txt" && e2e_fail "an escape character reached the terminal"
grep -qF 'a\x1B[2Jb\nxxx' "$E2E_DIR/said.txt" || e2e_fail "not escaped: $(cat "$E2E_DIR/said.txt")"
echo "a huge argument: $(head -n 1 "$E2E_DIR/said.txt")"

# ---- the first race of a new player: no best run, nothing to say
e2e_start_title "$build"
e2e_tap space
sleep 2
[ -z "$(e2e_find_window "警告")" ] || e2e_fail "a warning box at the race start"
e2e_close_window "$id"
e2e_wait_exit 10 || e2e_fail "the program ended with status $?"
[ ! -s "$E2E_DIR/stderr.txt" ] || e2e_fail "the first race said: $(cat "$E2E_DIR/stderr.txt")"
echo "PASS"
