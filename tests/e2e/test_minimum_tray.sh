#!/usr/bin/env bash
# The minimum button hides every window; a click on the tray icon brings back the main
# window and the tool window that was open, each where it was; so does a second start.
source "$(dirname "$0")/lib.sh"
start_x
start_bg trayer --edge top --align right --widthtype pixel --width 64 --heighttype pixel --height 24
sleep 1
make_app
first_run_and_end
set_ini "$APP/data.ini" intVis 2
start_quelda
win=$(wait_window "Quelda - Main")
smp=$(wait_window "Quelda - Sample")
sleep 1
places() { geometry "$win"; echo -n "$X,$Y "; geometry "$smp"; echo "$X,$Y"; }
before=$(places)
expect_back() { # how they were brought back
    wait_window "Quelda - Main" >/dev/null
    wait_window "Quelda - Sample" 5 >/dev/null || fail "$1: the tool window stayed hidden"
    [ "$(places)" = "$before" ] || fail "$1: back at $(places), not $before"
}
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
expect_back "the tray icon"

press_minimum "$win"
wait_no_window "Quelda - Sample"
(cd / && exec timeout 10 "$APP/quelda") >"$E2E_TMP/quelda-second.log" 2>&1 || fail "the second start failed"
expect_back "a second start"
echo "PASS"
