#!/usr/bin/env bash
# Under a window manager the freshly started program takes the keyboard: a shortcut
# key pressed before any click, with the pointer away from every window of the
# program, opens its window (once: a key typed into a code box runs one command).
source "$(dirname "$0")/lib.sh"
start_x
start_wm
make_app
start_quelda
wait_window "Quelda - Main" >/dev/null
pointer_to 1200 1000
sleep 0.5
xdotool key --clearmodifiers h
wait_window "Quelda - HSB" >/dev/null
sleep 0.5
xdotool search --onlyvisible --name '^Quelda - HSB$' >/dev/null || fail "the HSB window closed again"
echo "PASS"
