#!/usr/bin/env bash
# Dragging the main window by its background moves it, and it snaps to the
# screen edge when it comes within the snapping distance (10 pixels).
source "$(dirname "$0")/lib.sh"
start_x
make_app
start_quelda
win=$(wait_window "Quelda - Main")
drag_by "$win" 30 10 150 40          # a plain move: (100,100) -> (250,140)
geometry "$win"
[ "$X,$Y" = "250,140" ] || fail "moved to $X,$Y, expected 250,140"
drag_by "$win" 30 10 -243 0          # left edge would land at 7: snaps to 0
geometry "$win"
[ "$X,$Y" = "0,140" ] || fail "snapped to $X,$Y, expected 0,140"
drag_by "$win" 30 10 11 -129         # left edge 11 stays; top 11 stays
geometry "$win"
[ "$X,$Y" = "11,11" ] || fail "moved to $X,$Y, expected 11,11"
echo "PASS"
