#!/usr/bin/env bash
# The opt-in global pick key on X11: off by default; switched on in data.ini, a key
# that another program holds already is refused with a message box at the start; once
# free, the key starts the full-screen pick from wherever the focus is, and the colour
# goes into the focused slot and onto the clipboard.
source "$(dirname "$0")/lib.sh"
HOLDER="$QUELDA_BUILD_DIR/quelda_key_holder"
[ -x "$HOLDER" ] || fail "no $HOLDER"
start_x
make_app
convert -size 200x200 xc:'#3366CC' "$E2E_TMP/blue.png"
start_bg display -borderwidth 0 -title blue-window -geometry +600+400 "$E2E_TMP/blue.png"
wait_window blue-window >/dev/null

# Off by default: Ctrl + Alt + P reaches no pick, and another program may hold it.
first_run_and_end
start_quelda
wait_window "Quelda - Main" >/dev/null
xdotool key ctrl+alt+p
sleep 0.5
wait_no_window "Quelda - Pick" 1
kill -TERM "$QUELDA_PID"
wait_quelda_exit 10

# Held by another program: refused, and said.
set_ini "$APP/data.ini" boolPickKey -1
"$HOLDER" 70 >"$E2E_TMP/holder.out" 2>&1 &
holder=$!
E2E_PIDS+=("$holder")
for i in $(seq 1 "$(wait_steps 5)"); do [ -s "$E2E_TMP/holder.out" ] && break; sleep 0.05; done
[ "$(cat "$E2E_TMP/holder.out")" = ready ] || fail "the key holder could not take the key"
start_quelda
box=$(wait_window "Quelda - Dropper")
kill "$holder"
keys_on "$box" Return
wait_no_window "Quelda - Dropper"
kill -TERM "$QUELDA_PID"
wait_quelda_exit 10

# Free: the key picks, from the blue window's focus.
start_quelda
wait_window "Quelda - Main" >/dev/null
sleep 0.5
[ -z "$(xdotool search --onlyvisible --name '^Quelda - Dropper$' 2>/dev/null)" ] ||
    fail "a free key was refused"
pointer_to 700 500
xdotool key ctrl+alt+p
wait_window "Quelda - Pick" 10 >/dev/null
sleep 0.3
xdotool click 1
wait_no_window "Quelda - Pick"
expect_clipboard "#3366CC"
# With Num Lock on the key still works.
xdotool key Num_Lock
xdotool key ctrl+alt+p
wait_window "Quelda - Pick" 10 >/dev/null
xdotool key Escape
wait_no_window "Quelda - Pick"
xdotool key Num_Lock
echo "PASS"
