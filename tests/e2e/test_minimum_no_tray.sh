#!/usr/bin/env bash
# Without a notification area the minimum button minimises the main window to the task
# bar: iconic, hidden, and listed there (no skip-taskbar state) while minimised. A
# second start brings it back out of the task bar, as does activating it (what a task
# bar does on a click).
source "$(dirname "$0")/lib.sh"
start_x
start_wm
make_app
start_quelda
win=$(wait_window "Quelda - Main")
wait_managed "$win"
net_state() { xprop -id "$win" _NET_WM_STATE 2>/dev/null || true; }
wm_state() { xprop -id "$win" WM_STATE 2>/dev/null | grep -o 'window state: [A-Za-z]*' || true; }
net_state | grep -q _NET_WM_STATE_SKIP_TASKBAR || fail "the shown window is in the task bar: $(net_state)"

minimise() {
    press_minimum "$win"
    local i
    for i in $(seq 1 "$(wait_steps 2)"); do
        net_state | grep -q _NET_WM_STATE_HIDDEN && break
        sleep 0.05
    done
    net_state | grep -q _NET_WM_STATE_HIDDEN || fail "not minimised: $(net_state)"
    [ "$(wm_state)" = "window state: Iconic" ] || fail "not iconic: $(wm_state)"
    net_state | grep -q _NET_WM_STATE_SKIP_TASKBAR && fail "minimised but not in the task bar: $(net_state)"
    xprop -id "$win" _NET_WM_WINDOW_TYPE | grep -q '= _NET_WM_WINDOW_TYPE_NORMAL$' ||
        fail "a task bar leaves this type out: $(xprop -id "$win" _NET_WM_WINDOW_TYPE)"
    kill -0 "$QUELDA_PID" 2>/dev/null || fail "the program ended"
}

# Back by a second start: shown, normal, and out of the task bar again.
minimise
(cd / && exec timeout 10 "$APP/quelda") >"$E2E_TMP/quelda-second.log" 2>&1 || fail "the second start failed"
wait_window "Quelda - Main" 5 >/dev/null
sleep 0.5
[ "$(wm_state)" = "window state: Normal" ] || fail "still $(wm_state)"
net_state | grep -q _NET_WM_STATE_HIDDEN && fail "still hidden: $(net_state)"
net_state | grep -q _NET_WM_STATE_SKIP_TASKBAR || fail "shown but still in the task bar: $(net_state)"
xprop -id "$win" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_UTILITY ||
    fail "shown but still typed as a normal window"

# Back by activation from the task bar.
minimise
xdotool windowactivate "$win" 2>/dev/null || true
wait_window "Quelda - Main" 5 >/dev/null
sleep 0.5
[ "$(wm_state)" = "window state: Normal" ] || fail "still $(wm_state) after activation"
for i in $(seq 1 "$(wait_steps 2)"); do
    net_state | grep -q _NET_WM_STATE_SKIP_TASKBAR && break
    sleep 0.05
done
net_state | grep -q _NET_WM_STATE_SKIP_TASKBAR || fail "activated but still in the task bar: $(net_state)"
xprop -id "$win" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_UTILITY ||
    fail "activated but still typed as a normal window"
wait_window "Quelda - Main" 5 >/dev/null
echo "PASS"
