#!/usr/bin/env bash
# A click on the HSB window's graph puts the colour of that point into the focused
# slot: at graph offset (20, 40 up from the bottom) of a 60-pixel graph with hue 0,
# saturation 0.333 and brightness 0.666 give (170, 113, 113).
source "$(dirname "$0")/lib.sh"
start_x
make_app
start_quelda
win=$(wait_window "Quelda - Main")
keys_on "$win" h
hsb=$(wait_window "Quelda - HSB")
click_at "$hsb" 30 48
keys_on "$win" ctrl+c
expect_clipboard "#AA7171"
echo "PASS"
