#!/usr/bin/env bash
# The command line: --version and --help are answered without a display, a start or a
# pick without one says so and ends with status 1, an unknown
# option is a usage error (status 2), Qt's own options still reach Qt, and
# --config-dir puts every file the program writes in that folder.
source "$(dirname "$0")/lib.sh"
make_app

# Without any display: the program must answer before it makes its windows.
run_headless() { # out-file err-file args...
    local out=$1 err=$2; shift 2
    (unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM; cd / && exec "$APP/quelda" "$@") \
        >"$out" 2>"$err"
}

status=0
run_headless "$E2E_TMP/out" "$E2E_TMP/err" --version || status=$?
[ "$status" -eq 0 ] || fail "--version ended with status $status"
[ "$(cat "$E2E_TMP/out")" = "Quelda 1.01" ] || fail "--version printed '$(cat "$E2E_TMP/out")'"

status=0
run_headless "$E2E_TMP/out" "$E2E_TMP/err" --help || status=$?
[ "$status" -eq 0 ] || fail "--help ended with status $status"
for option in --version --config-dir --pick; do
    grep -q -- "$option" "$E2E_TMP/out" || fail "--help does not mention $option"
done

# No display, or one that no server answers: a start or a pick names DISPLAY, status 1.
for row in ":none" ":none --pick" ":4999 --pick"; do
    display=${row%% *}
    args=${row#"$display"}
    status=0
    # shellcheck disable=SC2086  # $args is a list of words on purpose
    (unset WAYLAND_DISPLAY QT_QPA_PLATFORM; [ "$display" = :none ] && unset DISPLAY || export DISPLAY=$display
        cd / && exec timeout 10 "$APP/quelda" --config-dir "$E2E_TMP/nodisplay" $args) \
        >"$E2E_TMP/out" 2>"$E2E_TMP/err" || status=$?
    [ "$status" -eq 1 ] || fail "'$row' without a display ended with status $status: $(cat "$E2E_TMP/err")"
    grep -q "cannot open display.*DISPLAY" "$E2E_TMP/err" || fail "'$row' without a display said: $(cat "$E2E_TMP/err")"
    ! grep -q -i "reinstall" "$E2E_TMP/err" || fail "'$row' without a display gave Qt's advice: $(cat "$E2E_TMP/err")"
done

# Qt's options are let through the check made before the platform exists.
status=0
run_headless "$E2E_TMP/out" "$E2E_TMP/err" -platform offscreen --version || status=$?
[ "$status" -eq 0 ] || fail "-platform offscreen --version ended with status $status"

# The last row passes the check before the platform (-display is one of Qt's options)
# and is left over by the offscreen plug-in, which does not take it.
for bad in --bogus -bogus "-platform offscreen --bogus" --platform \
    "-platform offscreen -display :0" --config-dir --config-dir=; do
    status=0
    # shellcheck disable=SC2086  # $bad is a list of words on purpose
    run_headless "$E2E_TMP/out" "$E2E_TMP/err" $bad || status=$?
    [ "$status" -eq 2 ] || fail "'$bad' ended with status $status, expected 2"
    [ -s "$E2E_TMP/err" ] || fail "'$bad' printed nothing on the error stream"
    [ ! -s "$E2E_TMP/out" ] || fail "'$bad' printed on the output stream"
done

# With a display, a start without arguments is the usual start.
start_x
start_quelda
wait_window "Quelda - Main" >/dev/null
kill "$QUELDA_PID"
wait_quelda_exit 10

# A Qt option taken by the platform plug-in (xcb's -display) is no error.
(cd / && exec "$APP/quelda" -display "$DISPLAY" >"$E2E_TMP/quelda-display.log" 2>&1) &
QUELDA_PID=$!
wait_window "Quelda - Main" >/dev/null
kill "$QUELDA_PID"
wait_quelda_exit 10

# --config-dir: a new folder (made here, with its parents), the state saved there at
# the end, nothing written beside the executable; relative to the current folder.
listing() { (cd "$APP" && ls -A && md5sum -- *); }
before=$(listing)
mkdir -p "$E2E_TMP/cwd"
(cd "$E2E_TMP/cwd" && exec "$APP/quelda" --config-dir conf/quelda >"$E2E_TMP/quelda-conf.log" 2>&1) &
QUELDA_PID=$!
win=$(wait_window "Quelda - Main")
[ -d "$E2E_TMP/cwd/conf/quelda" ] || fail "--config-dir did not make its folder"
click_at "$win" 116 4          # the close button: the state is written
wait_quelda_exit 10
[ -s "$E2E_TMP/cwd/conf/quelda/data.ini" ] || fail "no data.ini in the --config-dir folder"
[ "$(ini_value "$E2E_TMP/cwd/conf/quelda/data.ini" GENERAL MainX)" = 1500 ] ||
    fail "data.ini of --config-dir holds MainX=$(ini_value "$E2E_TMP/cwd/conf/quelda/data.ini" GENERAL MainX)"
[ "$(listing)" = "$before" ] || fail "files written beside the executable: $(listing)"
echo "PASS"
