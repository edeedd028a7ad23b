#!/usr/bin/env bash
# Under a window manager, with boolFront on, the windows carry the above state
# and stay out of the task bar and pager.
source "$(dirname "$0")/lib.sh"
start_x
start_wm
make_app
first_run_and_end
set_ini "$APP/data.ini" boolFront 1
set_ini "$APP/data.ini" intVis 4
start_quelda
win=$(wait_window "Quelda - Main")
oth=$(wait_window "Quelda - Option")
for w in "$win" "$oth"; do
    state=$(xprop -id "$w" _NET_WM_STATE)
    for s in _NET_WM_STATE_ABOVE _NET_WM_STATE_SKIP_TASKBAR _NET_WM_STATE_SKIP_PAGER; do
        grep -q "$s" <<<"$state" || fail "window $w lacks $s: $state"
    done
done
echo "PASS"
