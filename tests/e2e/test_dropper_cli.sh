#!/usr/bin/env bash
# quelda --dropper: against a running copy it ends at once, and the running copy's
# full-screen pick puts the clicked colour into its focused slot and onto the
# clipboard (Escape cancels and keeps both); without a running copy it starts one that
# picks at once. --pick takes Enter after a nudge, and --average.
source "$(dirname "$0")/lib.sh"
start_x
make_app
# Stripes of red, green and blue one pixel wide, and a 3 x 3 block of greys 10, 20 ..
# 90 (mean 50) at columns 48..50, rows 48..50.
awk 'BEGIN {
    print "P3"; print "100 100"; print "255"
    for (y = 0; y < 100; y++) for (x = 0; x < 100; x++) {
        i = x - 48; j = y - 48
        if (i >= 0 && i < 3 && j >= 0 && j < 3) { v = 10 * (3 * j + i + 1); print v, v, v }
        else if (x % 3 == 0) print 255, 0, 0
        else if (x % 3 == 1) print 0, 255, 0
        else print 0, 0, 255
    } }' >"$E2E_TMP/pattern.ppm"
convert "$E2E_TMP/pattern.ppm" "$E2E_TMP/pattern.png"
start_bg display -borderwidth 0 -title pattern -geometry +600+400 "$E2E_TMP/pattern.png"
wait_window pattern >/dev/null
sleep 0.5

# Runs quelda --dropper (or what is given) as a second start: it must end quickly, 0.
second_start() {
    local status=0
    (cd / && exec timeout 10 "$APP/quelda" "$@") >"$E2E_TMP/quelda-second.log" 2>&1 || status=$?
    [ "$status" -eq 0 ] || fail "quelda $* ended with status $status: $(cat "$E2E_TMP/quelda-second.log")"
}
click_screen() { pointer_to "$1" "$2"; sleep 0.1; xdotool click 1; sleep 0.3; }

start_quelda
win=$(wait_window "Quelda - Main")
second_start --dropper
wait_window "Quelda - Pick" 10 >/dev/null
sleep 0.3
click_screen 610 410   # a green stripe
wait_no_window "Quelda - Pick"
expect_clipboard "#00FF00"
kill -0 "$QUELDA_PID" 2>/dev/null || fail "the running copy ended"

# Nudged by the keys, then taken with Enter: the blue stripe right of the green one.
second_start --dropper
wait_window "Quelda - Pick" 10 >/dev/null
pointer_to 610 410
sleep 0.2
xdotool key Right
sleep 0.1
xdotool key Return
wait_no_window "Quelda - Pick"
expect_clipboard "#0000FF"

# Escape: no pick, the clipboard and the slot keep the blue.
second_start --dropper
wait_window "Quelda - Pick" 10 >/dev/null
sleep 0.2
xdotool key Escape
wait_no_window "Quelda - Pick"
sleep 0.3
expect_clipboard "#0000FF"
keys_on "$win" ctrl+c
expect_clipboard "#0000FF"

# The old request still shows the window: a plain second start.
second_start
kill -TERM "$QUELDA_PID"
wait_quelda_exit 10

# No running copy: --dropper starts one, which picks at once.
(cd / && exec "$APP/quelda" --dropper >"$E2E_TMP/quelda.log" 2>&1) &
QUELDA_PID=$!
wait_window "Quelda - Main" >/dev/null
wait_window "Quelda - Pick" 10 >/dev/null
sleep 0.3
click_screen 603 420   # red
wait_no_window "Quelda - Pick"
expect_clipboard "#FF0000"
kill -TERM "$QUELDA_PID"
wait_quelda_exit 10

# --pick --average 3 on the block's middle pixel: the mean grey 50 = #323232.
(cd / && exec "$APP/quelda" --pick --average 3) >"$E2E_TMP/pick.out" 2>"$E2E_TMP/quelda-pick.log" &
pick=$!
E2E_PIDS+=("$pick")
wait_window "Quelda - Pick" 10 >/dev/null
sleep 0.3
click_screen 649 449
wait "$pick" || fail "--pick --average 3 failed: $(cat "$E2E_TMP/quelda-pick.log")"
[ "$(cat "$E2E_TMP/pick.out")" = "#323232" ] || fail "--average 3 printed '$(cat "$E2E_TMP/pick.out")'"

# Usage errors: status 2.
for args in "--average 3" "--pick --average 2" "--pick --dropper"; do
    status=0
    # shellcheck disable=SC2086
    "$APP/quelda" $args >/dev/null 2>&1 || status=$?
    [ "$status" -eq 2 ] || fail "quelda $args ended with status $status, not 2"
done
echo "PASS"
