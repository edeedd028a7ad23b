#!/usr/bin/env bash
# Two monitors side by side (LEFT 0..1279, RIGHT 1280..2559, 1024 high): the main window
# dragged from LEFT to RIGHT follows the pointer across the boundary and snaps to the
# edges of the monitor it is over: RIGHT's right and bottom edges, and the boundary
# itself from either side.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/xorg_dummy.sh"
start_xorg_two_monitors
make_app
first_run_and_end
set_ini "$APP/data.ini" MainX $((1100 * 15))
set_ini "$APP/data.ini" MainY $((300 * 15))
start_quelda
win=$(wait_window "Quelda - Main")   # 120 x 150
geometry "$win"; [ "$X,$Y" = "1100,300" ] || fail "started at $X,$Y"
# A drag that starts where the last one ended: xdotool's --sync move to where the
# pointer already is waits for a motion that never comes (seconds), so the pointer
# steps aside first.
drag() { xdotool mousemove_relative -- 1 1; drag_by "$@"; }

# LEFT to RIGHT in steps: the pointer crosses the boundary, the window lands where
# the pointer put it (no snapping on the way to the far side).
drag "$win" 30 10 900 40 12
geometry "$win"; [ "$X,$Y" = "2000,340" ] || fail "dragged to $X,$Y, expected 2000,340"

# Near the RIGHT monitor's right and bottom edges: snaps flush with both.
drag "$win" 30 10 433 528 12      # would be 2433,868 (right 2553, bottom 1018)
geometry "$win"; [ "$X,$Y" = "2440,874" ] || fail "snapped to $X,$Y, expected 2440,874"

# Just right of the boundary, over RIGHT: snaps to RIGHT's left edge at 1280.
drag "$win" 30 10 -1155 -574 12   # would be 1285,300
geometry "$win"; [ "$X,$Y" = "1280,300" ] || fail "snapped to $X,$Y, expected 1280,300"

# Just left of it, over LEFT: snaps with its right edge to LEFT's right edge.
drag "$win" 30 10 -125 0 12       # would be 1155,300 (right 1275)
geometry "$win"; [ "$X,$Y" = "1160,300" ] || fail "snapped to $X,$Y, expected 1160,300"

# Astride the boundary, away from every edge: stays where dropped.
drag "$win" 30 10 80 0 12         # 1240..1360
geometry "$win"; [ "$X,$Y" = "1240,300" ] || fail "moved to $X,$Y, expected 1240,300"
echo "PASS"
