#!/usr/bin/env bash
# Two monitors side by side (LEFT 0..1279, RIGHT 1280..2559, 1024 high): a tool window
# opened while the main window is on the RIGHT monitor near its right edge opens beside
# it, to its left and level with it, wholly on RIGHT; in RIGHT's bottom-right corner too.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/xorg_dummy.sh"
start_xorg_two_monitors
make_app
first_run_and_end

# Starts at ($1, $2), opens a tool window with key $3 and expects it, titled $4, beside
# the main window on its left (on its right when $5 is "right": no room on the left
# before RIGHT's edge), level with it and wholly on RIGHT.
tool_beside() {
    set_ini "$APP/data.ini" MainX $(($1 * 15))
    set_ini "$APP/data.ini" MainY $(($2 * 15))
    start_quelda
    win=$(wait_window "Quelda - Main")
    geometry "$win"; [ "$X,$Y" = "$1,$2" ] || fail "main window at $X,$Y, expected $1,$2"
    keys_on "$win" "$3"
    tool=$(wait_window "$4")
    geometry "$tool"
    if [ "${5:-left}" = right ]; then
        [ "$X" = $(($1 + 120)) ] && [ "$Y" = "$2" ] ||
            fail "$4 at $X,$Y ${WIDTH}x$HEIGHT, expected right of the main window at $1,$2"
    else
        [ $((X + WIDTH)) = "$1" ] && [ "$Y" = "$2" ] ||
            fail "$4 at $X,$Y ${WIDTH}x$HEIGHT, expected left of the main window at $1,$2"
    fi
    [ "$X" -ge 1280 ] && [ $((X + WIDTH)) -le 2560 ] && [ $((Y + HEIGHT)) -le 1024 ] ||
        fail "$4 at $X,$Y ${WIDTH}x$HEIGHT is not wholly on RIGHT"
    click_at "$win" 116 4            # close; the next start opens the window again
    wait_quelda_exit 10
    set_ini "$APP/data.ini" intVis 0
}
tool_beside 2430 300 h "Quelda - HSB"
tool_beside 2440 874 s "Quelda - Sample"
tool_beside 1300 300 h "Quelda - HSB" right
echo "PASS"
