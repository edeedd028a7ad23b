#!/usr/bin/env bash
# Under openbox, which puts every window into a frame of its own, with a panel at the
# top of a 1920 x 1080 screen: a fresh start opens the tool windows beside the main
# window, not over it, and the place the main window was dragged to comes back after
# End and after SIGTERM.
source "$(dirname "$0")/lib.sh"
start_x 1920x1080x24
start_wm
start_bg trayer --edge top --align right --widthtype pixel --width 64 --heighttype pixel \
    --height 24 --SetDockType true --SetPartialStrut true
sleep 1
make_app

# Docked at the main window's left where there is room, else at its right (the main
# window is 120 pixels wide), with the tops aligned.
expect_docked() { # tool window title, main's left, main's top
    local tool want
    tool=$(wait_window "$1")
    wait_managed "$tool"
    geometry "$tool"
    want=$(($2 - WIDTH > 0 ? $2 - WIDTH : $2 + 120))
    [ "$X,$Y" = "$want,$3" ] || fail "$1 at $X,$Y beside the main window at $2,$3"
}

start_quelda
win=$(wait_window "Quelda - Main")
wait_managed "$win"
geometry "$win"
[ "$X,$Y" = "100,100" ] || fail "a fresh start put the main window at $X,$Y"
keys_on "$win" h
expect_docked "Quelda - HSB" 100 100
keys_on "$win" o
expect_docked "Quelda - Option" 100 100

drag_by "$win" 30 10 50 60
geometry "$win"
[ "$X,$Y" = "150,160" ] || fail "main window dragged to $X,$Y"
click_at "$win" 116 4                   # the close button: End
wait_quelda_exit 10
[ "$(ini_value "$APP/data.ini" GENERAL MainX),$(ini_value "$APP/data.ini" GENERAL MainY)" = \
    "2250,2400" ] || fail "End saved $(grep -E '^Main[XY]=' "$APP/data.ini" | tr '\n' ' ')"

start_quelda
win=$(wait_window "Quelda - Main")
wait_managed "$win"
geometry "$win"
[ "$X,$Y" = "150,160" ] || fail "the second start put the main window at $X,$Y"
expect_docked "Quelda - Option" 150 160
kill -TERM "$QUELDA_PID"
wait_quelda_exit 10
[ "$(ini_value "$APP/data.ini" GENERAL MainX),$(ini_value "$APP/data.ini" GENERAL MainY)" = \
    "2250,2400" ] || fail "SIGTERM saved $(grep -E '^Main[XY]=' "$APP/data.ini" | tr '\n' ' ')"
echo "PASS"
