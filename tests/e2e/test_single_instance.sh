#!/usr/bin/env bash
# One program per data folder: a second start shows the running copy's main window and
# ends at once with status 0, even without a display of its own; copies with other data folders run beside it; of two
# starts at the same moment only one stays; a killed copy does not block the next.
source "$(dirname "$0")/lib.sh"
# The lock and the socket of a running copy go with the test folder.
start_x
start_bg trayer --edge top --align right --widthtype pixel --width 64 --heighttype pixel --height 24
sleep 1
make_app
start_quelda
first=$QUELDA_PID
win=$(wait_window "Quelda - Main")
sleep 1
click_at "$win" 5 146             # the minimum button: into the tray
wait_no_window "Quelda - Main"

# The second start: quick, status 0, and the first copy's window is back.
status=0
start=$(date +%s%N)
(cd / && exec timeout 10 "$APP/quelda") >"$E2E_TMP/quelda-second.log" 2>&1 || status=$?
took=$((($(date +%s%N) - start) / 1000000))
[ "$status" -eq 0 ] || fail "the second start ended with status $status"
[ "$took" -lt 5000 ] || fail "the second start took $took ms"
wait_window "Quelda - Main" 5 >/dev/null
kill -0 "$first" 2>/dev/null || fail "the first copy ended"
[ "$(xdotool search --onlyvisible --name '^Quelda - Main$' | wc -l)" -eq 1 ] ||
    fail "a second main window appeared"

# It asks the running copy before it opens the display: without one it does the same.
click_at "$win" 5 146
wait_no_window "Quelda - Main"
status=0
(cd / && DISPLAY= exec timeout 10 "$APP/quelda") >"$E2E_TMP/quelda-nodisplay.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || { cat "$E2E_TMP/quelda-nodisplay.log" >&2; fail "a second start without a display ended with status $status"; }
wait_window "Quelda - Main" 5 >/dev/null

# Another data folder: a second program beside the first.
(cd / && exec "$APP/quelda" --config-dir "$E2E_TMP/other") >"$E2E_TMP/quelda-other.log" 2>&1 &
other=$!
E2E_PIDS+=("$other")
for i in $(seq 1 "$(wait_steps 10)"); do
    [ "$(xdotool search --onlyvisible --name '^Quelda - Main$' 2>/dev/null | wc -l)" -eq 2 ] && break
    sleep 0.05
done
[ "$(xdotool search --onlyvisible --name '^Quelda - Main$' | wc -l)" -eq 2 ] ||
    fail "the copy with another data folder did not start"
kill -0 "$other" 2>/dev/null || fail "the copy with another data folder ended"

# Two starts at the same moment with one new folder: exactly one stays.
(cd / && exec "$APP/quelda" --config-dir "$E2E_TMP/race") >"$E2E_TMP/quelda-race1.log" 2>&1 &
race1=$!
(cd / && exec "$APP/quelda" --config-dir "$E2E_TMP/race") >"$E2E_TMP/quelda-race2.log" 2>&1 &
race2=$!
E2E_PIDS+=("$race1" "$race2")
sleep 4
alive=0
for p in "$race1" "$race2"; do
    if kill -0 "$p" 2>/dev/null; then
        alive=$((alive + 1))
    else
        status=0
        wait "$p" || status=$?
        [ "$status" -eq 0 ] || fail "the start that lost the race ended with status $status"
    fi
done
[ "$alive" -eq 1 ] || fail "$alive copies run on one data folder"

# A copy killed outright leaves its lock and socket; the next start runs all the same.
kill -KILL "$first"
wait "$first" 2>/dev/null || true
QUELDA_PID=
start_quelda
sleep 2
kill -0 "$QUELDA_PID" 2>/dev/null || fail "a start after a killed copy did not run: $(cat "$E2E_TMP/quelda.log")"
echo "PASS"
