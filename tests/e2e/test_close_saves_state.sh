#!/usr/bin/env bash
# The close button ends the program; data.ini then holds the focus and position,
# and a second start restores them.
source "$(dirname "$0")/lib.sh"
start_x
make_app
start_quelda
win=$(wait_window "Quelda - Main")
click_at "$win" 70 48          # focus the inner slot
click_at "$win" 116 4          # the close button's upper-right triangle
wait_quelda_exit 10
[ "$(ini_value "$APP/data.ini" GENERAL Focus)" = 1 ] || fail "Focus=$(ini_value "$APP/data.ini" GENERAL Focus)"
[ "$(ini_value "$APP/data.ini" GENERAL MainX)" = 1500 ] || fail "MainX=$(ini_value "$APP/data.ini" GENERAL MainX)"
[ "$(ini_value "$APP/data.ini" GENERAL MainY)" = 1500 ] || fail "MainY"
[ "$(ini_value "$APP/data.ini" GENERAL intVis)" = 0 ] || fail "intVis"
[ "$(ini_value "$APP/data.ini" GENERAL InnerColor)" = 16777215 ] || fail "InnerColor"
[ "$(ini_value "$APP/data.ini" GENERAL BAtt)" = 0 ] || fail "BAtt"

# A second start at a stored position, with the inner slot focused: Ctrl + C copies it.
sed -i 's/^MainX=.*/MainX=3000/; s/^MainY=.*/MainY=4500/' "$APP/data.ini"
start_quelda
win=$(wait_window "Quelda - Main")
geometry "$win"
[ "$X,$Y" = "200,300" ] || fail "restored at $X,$Y"
keys_on "$win" ctrl+c
expect_clipboard "#FFFFFF"
echo "PASS"
