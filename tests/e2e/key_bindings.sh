#!/usr/bin/env bash
# The player's own keys: with "[Keys] Right=D" in the INI file, D steers the car right and L, one
# of the keys the line replaces, no longer does; a line naming no state is reported once on
# stderr and the game plays on.
source "$(dirname "$0")/lib.sh"
build=${1:?usage: key_bindings.sh BUILD_DIR}

printf '[Keys]\nRight=D\nRigth=L\n' >"$E2E_DIR/velmorta.ini"
e2e_start_title "$build"

# The green "GO!" sign shows while the start ends; the race runs once it has gone.
e2e_watch_go 20
e2e_tap space
wait "$E2E_WATCH" || e2e_fail "the race did not start: no GO sign"
go_gone() {
  e2e_screenshot "$E2E_DIR/start.png"
  ! e2e_shot_shows_go "$E2E_DIR/start.png"
}
e2e_until 5 0.05 go_gone || e2e_fail "the race did not start: the GO sign stays"

# The car stands still at the start; holding L leaves it there.
sleep 0.3
still="$E2E_DIR/still.png"
e2e_screenshot "$still"
xdotool keydown l
sleep 1
held_l="$E2E_DIR/held-l.png"
e2e_screenshot "$held_l"
xdotool keyup l
e2e_differ "$still" "$held_l" "$gx" "$gy" 384 360 && e2e_fail "L still steers although [Keys] replaced it"

xdotool keydown d
sleep 1.5
held_d="$E2E_DIR/held-d.png"
e2e_screenshot "$held_d"
xdotool keyup d
e2e_differ "$still" "$held_d" "$gx" $((gy + 10)) 384 120 || e2e_fail "D does not steer the car"

e2e_close_window "$id"
e2e_wait_exit 10 || e2e_fail "the program ended with status $?"
reports=$(grep -c 'Rigth' "$E2E_DIR/stderr.txt" || true)
[ "$reports" -eq 1 ] || e2e_fail "the unreadable line was reported $reports times: $(cat "$E2E_DIR/stderr.txt")"
echo "key bindings ok"
