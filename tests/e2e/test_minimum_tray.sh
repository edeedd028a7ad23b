#!/usr/bin/env bash
# The minimum button hides every window; a click on the tray icon brings the main
# window back (the tool window stays hidden).
source "$(dirname "$0")/lib.sh"
start_x
start_bg trayer --edge top --align right --widthtype pixel --width 64 --heighttype pixel --height 24
sleep 1
make_app
first_run_and_end
set_ini "$APP/data.ini" intVis 2
start_quelda
win=$(wait_window "Quelda - Main")
wait_window "Quelda - Sample" >/dev/null
sleep 1
click_at "$win" 5 146             # the minimum button's lower-left triangle
wait_no_window "Quelda - Main"
wait_no_window "Quelda - Sample"
tray=$(xdotool search --onlyvisible --class trayer 2>/dev/null | head -n1)
[ -n "$tray" ] || fail "no tray host"
geometry "$tray"
# The icon is the only one in the tray: its first cell.
xdotool mousemove --sync $((X + 12)) $((Y + HEIGHT / 2)) click 1
wait_window "Quelda - Main" >/dev/null
sleep 0.5
[ -z "$(xdotool search --onlyvisible --name '^Quelda - Sample$' 2>/dev/null || true)" ] || fail "the tool window came back too"
echo "PASS"
