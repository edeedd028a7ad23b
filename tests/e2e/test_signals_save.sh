#!/usr/bin/env bash
# SIGTERM and SIGHUP end the program as "End" does: the last state (here the
# position after a drag) is in data.ini and the exit status is 0.
source "$(dirname "$0")/lib.sh"
start_x
make_app
first_run_and_end

for sig in TERM HUP; do
    set_ini "$APP/data.ini" MainX 1500
    set_ini "$APP/data.ini" MainY 1500
    start_quelda
    win=$(wait_window "Quelda - Main")
    sleep 0.5
    drag_by "$win" 30 10 150 40          # (100,100) -> (250,140)
    geometry "$win"
    [ "$X,$Y" = "250,140" ] || fail "SIG$sig: dragged to $X,$Y"
    kill -s "$sig" "$QUELDA_PID"
    pid=$QUELDA_PID
    for i in $(seq 1 "$(wait_steps 10)"); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    kill -0 "$pid" 2>/dev/null && fail "SIG$sig: the program did not end"
    status=0
    wait "$pid" || status=$?
    QUELDA_PID=
    [ "$status" -eq 0 ] || fail "SIG$sig: exit status $status"
    # 15 twips a pixel.
    [ "$(ini_value "$APP/data.ini" GENERAL MainX)" = 3750 ] ||
        fail "SIG$sig: MainX=$(ini_value "$APP/data.ini" GENERAL MainX), expected 3750"
    [ "$(ini_value "$APP/data.ini" GENERAL MainY)" = 2100 ] ||
        fail "SIG$sig: MainY=$(ini_value "$APP/data.ini" GENERAL MainY), expected 2100"
done
# Started with SIGHUP ignored (nohup), the program outlives its terminal.
start_quelda_nohup() {
    (cd / && trap '' HUP && exec "$APP/quelda" >"$E2E_TMP/quelda.log" 2>&1) &
    QUELDA_PID=$!
}
start_quelda_nohup
wait_window "Quelda - Main" >/dev/null
kill -s HUP "$QUELDA_PID"
sleep 1
kill -0 "$QUELDA_PID" 2>/dev/null || fail "an ignored SIGHUP ended the program"
echo "PASS"
