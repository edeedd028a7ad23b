#!/usr/bin/env bash
# The CSS code forms in the real program: with WayMainText 3 .. 7 in data.ini the copy
# button puts that form of its slot's code on the clipboard, the same text the command
# line's --convert gives; and a code typed into a code box (double-click, Enter) is put
# into the slot.
source "$(dirname "$0")/lib.sh"
start_x
make_app
first_run_and_end
# Outer (225, 75, 38), inner white.
set_ini "$APP/data.ini" OuterColor $((225 + 75 * 256 + 38 * 65536))
forms=(dec hex name hex-lower rgb hsl hwb oklch)
for way in 3 4 5 6 7; do
    set_ini "$APP/data.ini" WayMainText "$way"
    start_quelda
    win=$(wait_window "Quelda - Main")
    want=$("$APP/quelda" --convert '#E14B26' --format "${forms[$way]}") ||
        fail "--convert gave no ${forms[$way]} form"
    click_at "$win" 34 97          # the outer copy button (28, 91) 12 x 12
    expect_clipboard "$want"
    click_at "$win" 34 116         # the inner one (28, 110)
    expect_clipboard "$(printf '%s\n' "#ffffff" "rgb(255 255 255)" "hsl(0 0% 100%)" \
        "hwb(0 100% 0%)" "oklch(100% 0 0)" | sed -n "$((way - 2))p")"
    kill -TERM "$QUELDA_PID"
    wait_quelda_exit 10
done

# A code typed into the outer box: the slot takes it at Enter.
set_ini "$APP/data.ini" WayMainText 1
start_quelda
win=$(wait_window "Quelda - Main")
double_click_at "$win" 70 97       # the outer code box (41, 91) 70 x 12
xdotool type --delay 30 "rgb(51 102 153)"
xdotool key Return
sleep 0.3
keys_on "$win" ctrl+c
expect_clipboard "#336699"
echo "PASS"
