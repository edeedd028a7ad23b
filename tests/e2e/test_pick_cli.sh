#!/usr/bin/env bash
# --pick: a click prints the code of the pixel under the pointer in the main window's
# form (WayMainText of data.ini), or in the form of --format, and ends with 0; Escape or a right click prints
# nothing and ends with 1. No main or tool window opens, and the pick runs beside a
# running program.
source "$(dirname "$0")/lib.sh"
start_x
make_app

# Two solid windows of known colours (ImageMagick's viewer), side by side.
start_bg display -title swatch-blue -geometry +300+300 -size 200x200 xc:'#3366CC'
start_bg display -title swatch-red -geometry +600+300 -size 200x200 xc:'#FF0000'
blue=$(wait_window swatch-blue)
red=$(wait_window swatch-red)
sleep 0.5

# Starts the pick; its surface is up once the pointer grab holds.
PICK_PID=
start_pick() {
    (cd / && exec "$APP/quelda" --pick "$@") >"$E2E_TMP/pick.out" 2>"$E2E_TMP/quelda-pick.log" &
    PICK_PID=$!
    E2E_PIDS+=("$PICK_PID")
    wait_window "Quelda - Pick" 10 >/dev/null
    sleep 0.5
}
# Waits for the pick to end; its exit status goes to PICK_STATUS.
PICK_STATUS=
wait_pick() {
    local i
    for i in $(seq 1 "$(wait_steps 5)"); do kill -0 "$PICK_PID" 2>/dev/null || break; sleep 0.05; done
    kill -0 "$PICK_PID" 2>/dev/null && fail "the pick did not end"
    PICK_STATUS=0
    wait "$PICK_PID" || PICK_STATUS=$?
}
pick_on() { # window [button]
    geometry "$1"
    pointer_to $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
    sleep 0.1
    xdotool click "${2:-1}"
}

# Without data.ini: the built-in form, hexadecimal.
start_pick
[ "$(xdotool search --onlyvisible --name '^Quelda - Main$' 2>/dev/null | wc -l)" -eq 0 ] ||
    fail "the pick opened the main window"
pick_on "$blue"
wait_pick
[ "$PICK_STATUS" -eq 0 ] || fail "a pick ended with status $PICK_STATUS"
[ "$(cat "$E2E_TMP/pick.out")" = "#3366CC" ] || fail "picked '$(cat "$E2E_TMP/pick.out")'"
[ ! -e "$APP/data.ini" ] || fail "the pick wrote data.ini"

# The forms of data.ini: decimal, and the web colour's name.
first_run_and_end
for row in "0 $blue (51,102,204)" "2 $red Red" "2 $blue #3366CC"; do
    read -r way win want <<<"$row"
    set_ini "$APP/data.ini" WayMainText "$way"
    start_pick
    pick_on "$win"
    wait_pick
    [ "$PICK_STATUS" -eq 0 ] || fail "WayMainText=$way: status $PICK_STATUS"
    [ "$(cat "$E2E_TMP/pick.out")" = "$want" ] ||
        fail "WayMainText=$way: picked '$(cat "$E2E_TMP/pick.out")', expected '$want'"
done

# --format overrides data.ini's form, the CSS forms included.
for row in "oklch $blue oklch(53.2% 0.168 262.3)" "hsl $red hsl(0 100% 50%)" "name $red Red"; do
    read -r form win want <<<"$row"
    start_pick --format "$form"
    pick_on "$win"
    wait_pick
    [ "$PICK_STATUS" -eq 0 ] || fail "--format $form: status $PICK_STATUS"
    [ "$(cat "$E2E_TMP/pick.out")" = "$want" ] ||
        fail "--format $form: picked '$(cat "$E2E_TMP/pick.out")', expected '$want'"
done

# Cancelled: Escape, a right click.
start_pick
xdotool key Escape
wait_pick
[ "$PICK_STATUS" -eq 1 ] || fail "Escape ended the pick with status $PICK_STATUS"
[ ! -s "$E2E_TMP/pick.out" ] || fail "Escape printed '$(cat "$E2E_TMP/pick.out")'"
start_pick
pick_on "$blue" 3
wait_pick
[ "$PICK_STATUS" -eq 1 ] || fail "a right click ended the pick with status $PICK_STATUS"
[ ! -s "$E2E_TMP/pick.out" ] || fail "a right click printed '$(cat "$E2E_TMP/pick.out")'"

# Beside the running program, with its folder: the pick takes no lock.
set_ini "$APP/data.ini" WayMainText 1
start_quelda
wait_window "Quelda - Main" >/dev/null
start_pick
pick_on "$red"
wait_pick
[ "$PICK_STATUS" -eq 0 ] || fail "a pick beside the program ended with status $PICK_STATUS"
[ "$(cat "$E2E_TMP/pick.out")" = "#FF0000" ] || fail "picked '$(cat "$E2E_TMP/pick.out")' beside the program"
kill -0 "$QUELDA_PID" 2>/dev/null || fail "the running program ended"
echo "PASS"
