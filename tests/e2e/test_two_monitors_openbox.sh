#!/usr/bin/env bash
# Two monitors side by side (LEFT 0..1279, RIGHT 1280..2559, 1024 high) under a window
# manager, which frames the windows and may place them itself: with the main window on
# RIGHT, the options dialog and the help window open wholly on RIGHT, near its centre.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/xorg_dummy.sh"
start_xorg_two_monitors
make_app
first_run_and_end                    # before the window manager, which moves new windows
start_wm
set_ini "$APP/data.ini" MainX $((2400 * 15))
set_ini "$APP/data.ini" MainY $((300 * 15))
start_quelda
win=$(wait_window "Quelda - Main")
geometry "$win"; [ "$X,$Y" = "2400,300" ] || fail "main window at $X,$Y"

# The window $1 (id $2) lies wholly on RIGHT with its centre within 40 pixels of
# RIGHT's (1920, 512): the frame moves it by a few pixels. Its client area is read
# from the server (xdotool counts a window manager's frame offset twice).
on_right_centre() {
    eval "$(xwininfo -id "$2" | awk -F: '
        /Absolute upper-left X/ { print "X=" $2 } /Absolute upper-left Y/ { print "Y=" $2 }
        /^ *Width/ { print "WIDTH=" $2 } /^ *Height/ { print "HEIGHT=" $2 }' | tr -d ' ')"
    [ "$X" -ge 1280 ] && [ $((X + WIDTH)) -le 2560 ] && [ "$Y" -ge 0 ] && [ $((Y + HEIGHT)) -le 1024 ] ||
        fail "$1 at $X,$Y ${WIDTH}x$HEIGHT is not wholly on RIGHT"
    local dx=$((X + WIDTH / 2 - 1920)) dy=$((Y + HEIGHT / 2 - 512))
    [ "${dx#-}" -le 40 ] && [ "${dy#-}" -le 40 ] || fail "$1 at $X,$Y ${WIDTH}x$HEIGHT is off RIGHT's centre"
}
keys_on "$win" F4
dlg=$(wait_window "Quelda - Option")
on_right_centre "the options dialog" "$dlg"
xdotool key Escape                   # the window manager gave the dialog the focus
wait_no_window "Quelda - Option"
keys_on "$win" F1
help=$(wait_window "Quelda - Help")
on_right_centre "the help window" "$help"
echo "PASS"
