#!/usr/bin/env bash
# A tool window opens docked beside the main window and moves with it; dragged
# away it stays behind; dragged back near the main window it docks again.
source "$(dirname "$0")/lib.sh"
start_x
make_app
start_quelda
win=$(wait_window "Quelda - Main")
keys_on "$win" h
hsb=$(wait_window "Quelda - HSB")
geometry "$hsb"
[ "$X,$Y,$WIDTH,$HEIGHT" = "220,100,110,103" ] || fail "HSB window at $X,$Y ${WIDTH}x$HEIGHT"

drag_by "$win" 30 10 50 60           # the pair moves together
geometry "$win"; [ "$X,$Y" = "150,160" ] || fail "main at $X,$Y"
geometry "$hsb"; [ "$X,$Y" = "270,160" ] || fail "docked HSB window at $X,$Y"

drag_by "$hsb" 4 4 200 100           # drag the tool window away: undocked
geometry "$hsb"; [ "$X,$Y" = "470,260" ] || fail "HSB window dragged to $X,$Y"
drag_by "$win" 30 10 0 30            # the main window moves alone
geometry "$hsb"; [ "$X,$Y" = "470,260" ] || fail "undocked HSB window moved to $X,$Y"
geometry "$win"; [ "$X,$Y" = "150,190" ] || fail "main at $X,$Y"

drag_by "$hsb" 4 4 -195 -64          # near the main window's right edge: docks flush
geometry "$hsb"; [ "$X,$Y" = "270,190" ] || fail "HSB window docked at $X,$Y"
drag_by "$win" 30 10 20 20
geometry "$hsb"; [ "$X,$Y" = "290,210" ] || fail "re-docked HSB window at $X,$Y"
echo "PASS"
