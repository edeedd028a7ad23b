#!/usr/bin/env bash
# Two monitors side by side (LEFT 0..1279, RIGHT 1280..2559, 1024 high): the options
# dialog opens centred on the monitor the main window overlaps most, wholly on it (on
# RIGHT when the main window is there, on LEFT when it is mostly there), and so does
# the help window.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/xorg_dummy.sh"
start_xorg_two_monitors
make_app
first_run_and_end
set_ini "$APP/data.ini" MainX $((2400 * 15))
set_ini "$APP/data.ini" MainY $((300 * 15))
start_quelda
win=$(wait_window "Quelda - Main")   # 120 x 150
# A drag that starts where the last one ended: xdotool's --sync move to where the
# pointer already is waits for a motion that never comes (seconds), so the pointer
# steps aside first.
drag() { xdotool mousemove_relative -- 1 1; drag_by "$@"; }

# Opens the options dialog (337 x 328), expects it at $1,$2 and closes it by Cancel.
options_at() {
    keys_on "$win" F4
    dlg=$(wait_window "Quelda - Option")
    geometry "$dlg"
    [ "$X,$Y,$WIDTH,$HEIGHT" = "$1,$2,337,328" ] || fail "options dialog at $X,$Y ${WIDTH}x$HEIGHT, expected $1,$2"
    click_at "$dlg" 168 304          # Cancel
    wait_no_window "Quelda - Option"
}
options_at $((1280 + (1280 - 337) / 2)) $(((1024 - 328) / 2))   # on RIGHT
drag "$win" 30 10 -1200 0            # 1200..1320: 80 pixels on LEFT, 40 on RIGHT
geometry "$win"; [ "$X,$Y" = "1200,300" ] || fail "main window dragged to $X,$Y"
options_at $(((1280 - 337) / 2)) $(((1024 - 328) / 2))          # on LEFT
drag "$win" 30 10 50 0               # 1250..1370: mostly on RIGHT
options_at $((1280 + (1280 - 337) / 2)) $(((1024 - 328) / 2))

# The help window (640 x 480) opens on the main window's monitor too.
keys_on "$win" F1
help=$(wait_window "Quelda - Help")
geometry "$help"
[ "$X,$Y,$WIDTH,$HEIGHT" = "$((1280 + (1280 - 640) / 2)),$(((1024 - 480) / 2)),640,480" ] ||
    fail "help window at $X,$Y ${WIDTH}x$HEIGHT, expected centred on RIGHT"
echo "PASS"
