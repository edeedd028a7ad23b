#!/usr/bin/env bash
# A right click on the main window's background opens the main menu; "End" ends
# the program and saves its state.
source "$(dirname "$0")/lib.sh"
start_x
make_app
start_quelda
win=$(wait_window "Quelda - Main")
click_at "$win" 30 10 3
sleep 0.5
before=$(xdotool search --onlyvisible --name '' 2>/dev/null | wc -l)
# The last item of the main menu is "End": Up from no selection wraps to it.
xdotool key Up
sleep 0.2
xdotool key Return
wait_quelda_exit 10
[ -f "$APP/data.ini" ] && [ "$(ini_value "$APP/data.ini" GENERAL MainX)" = 1500 ] || fail "state not saved"
echo "PASS"
