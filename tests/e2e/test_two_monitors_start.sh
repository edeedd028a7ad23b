#!/usr/bin/env bash
# Two monitors side by side (LEFT 0..1279, RIGHT 1280..2559, 1024 high): a main window
# stored on the RIGHT monitor starts there, not pulled onto the LEFT (primary) one; one
# stored beyond the right edge of the desktop starts flush with RIGHT's right edge.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/xorg_dummy.sh"
start_xorg_two_monitors
make_app
first_run_and_end

start_at() { # x y (pixels): the stored place, then a start; prints nothing, sets win
    set_ini "$APP/data.ini" MainX $(($1 * 15))
    set_ini "$APP/data.ini" MainY $(($2 * 15))
    start_quelda
    win=$(wait_window "Quelda - Main")
}
end_program() {
    click_at "$win" 116 4            # the close button
    wait_quelda_exit 10
}

start_at 2000 300                    # well inside RIGHT
geometry "$win"
[ "$X,$Y,$WIDTH,$HEIGHT" = "2000,300,120,150" ] || fail "started at $X,$Y ${WIDTH}x$HEIGHT"
end_program
[ "$(ini_value "$APP/data.ini" GENERAL MainX)" = $((2000 * 15)) ] || fail "MainX not kept"

start_at 2440 874                    # flush with RIGHT's bottom-right corner
geometry "$win"
[ "$X,$Y" = "2440,874" ] || fail "started at $X,$Y, expected 2440,874"
end_program

start_at 3000 300                    # beyond the desktop: flush with RIGHT's right edge
geometry "$win"
[ "$X,$Y" = "2440,300" ] || fail "started at $X,$Y, expected 2440,300"
echo "PASS"
