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
panel=$(xdotool search --onlyvisible --class trayer 2>/dev/null | head -n1)
[ -n "$panel" ] || fail "no tray host"
# The icon is the program's window embedded in the panel: its absolute position.
read -r ix iy iw ih < <(xwininfo -id "$panel" -tree |
    awk '/"quelda"/ { split($(NF-1), s, /[x+]/); split($NF, a, /\+/); print a[2], a[3], s[1], s[2]; exit }')
[ -n "${ix:-}" ] || fail "no tray icon in the panel"
pointer_to $((ix + iw / 2)) $((iy + ih / 2))
sleep 0.2
xdotool click 1
wait_window "Quelda - Main" >/dev/null
sleep 0.5
[ -z "$(xdotool search --onlyvisible --name '^Quelda - Sample$' 2>/dev/null || true)" ] || fail "the tool window came back too"
echo "PASS"
