#!/usr/bin/env bash
# In a Wayland session the screen cannot be read, so a press on the dropper asks the
# desktop's own colour picker (the XDG desktop portal, PickColor) instead: here a
# stand-in portal on a private session bus. A colour it answers goes to the focused
# slot; a cancel, or an answer that is no colour of three doubles in 0..1 (another
# program's answer, checked before it is read), leaves the slot alone and says so. A
# request still open when the program ends is closed at the portal. `--pick` asks the
# same picker: the code on the output stream, or status 1 and the reason on the error
# stream.
source "$(dirname "$0")/lib.sh"
start_x
make_app
PORTAL="$QUELDA_BUILD_DIR/quelda_fake_portal"
[ -x "$PORTAL" ] || fail "no $PORTAL"

# The dropper: the portal's answer, the clipboard after Ctrl + C on the main window,
# what the message line then shows (the slot starts as the first row picks it).
DROPPER_ROUNDS=$(cat <<'ROUNDS'
pick:18,52,86 #123456 -
cancel #123456 cancelled
ddd:nan,0,0 #123456 failed
dd #123456 failed
vvv #123456 failed
ROUNDS
)
# --pick: the portal's answer, the status, the output, a part of the error stream's
# message ("-": none).
PICK_ROWS=$(cat <<'ROWS'
ddd:nan,0,0 1 - out of range (nan, 0, 0)
ddd:2.0,0,0 1 - out of range (2, 0, 0)
ddd:-1,0,0 1 - out of range (-1, 0, 0)
ddd:1.0000005,0,0 0 #FF0000 -
iii 1 - wrong type ((iii),
sss 1 - wrong type ((sss),
ad 1 - wrong type (ad,
dd 1 - wrong type ((dd),
vvv 1 - wrong type ((vvv),
none 1 - without a colour
pick:18,52,86 0 #123456 -
cancel 1 - -
ROWS
)
# The stand-in answers its calls in this order: the dropper rounds, quelda --dropper's
# pick, one request left open at the end of the program, the --pick rows.
answers=($(cut -d' ' -f1 <<<"$DROPPER_ROUNDS") pick:51,102,204 silent
    $(cut -d' ' -f1 <<<"$PICK_ROWS"))

eval "$(dbus-daemon --session --fork --print-address=1 --print-pid=1 |
    { read -r address; read -r pid; echo "export DBUS_SESSION_BUS_ADDRESS='$address'; E2E_PIDS+=($pid)"; })"
start_bg "$PORTAL" "${answers[@]}"
LOG="$E2E_TMP/quelda_fake_portal.log"
for i in $(seq 1 "$(wait_steps 5)"); do grep -q ready "$LOG" 2>/dev/null && break; sleep 0.05; done
grep -q ready "$LOG" || { cat "$LOG" >&2; fail "the stand-in portal did not start"; }
calls=0
wait_call() { # what: waits for the next PickColor call
    calls=$((calls + 1))
    for i in $(seq 1 "$(wait_steps 5)"); do
        [ "$(grep -c PickColor "$LOG")" -ge "$calls" ] && return 0
        sleep 0.05
    done
    cat "$E2E_TMP"/*.log >&2
    fail "the portal was not asked ($1)"
}

# A long rest before the message line scrolls: the start of each text stays in view.
first_run_and_end
set_ini "$APP/data.ini" intVis 0   # no tool window at start
set_ini "$APP/data.ini" ToolWait 1000
XDG_SESSION_TYPE=wayland start_quelda
win=$(wait_window "Quelda - Main")
keys_on "$win" o
oth=$(wait_window "Quelda - Option")
message_line() { # the main window's message line, as an image signature
    geometry "$win"
    import -window root -crop "66x12+$((X + 51))+$((Y + 135))" +repage "$E2E_TMP/line.png"
    convert "$E2E_TMP/line.png" -format '%#' info:
}
while read -r answer expected said; do
    click_at "$oth" 30 42          # the dropper
    wait_call "dropper, $answer"
    sleep 0.5                      # the stand-in answers after 0.1 s
    kill -0 "$QUELDA_PID" 2>/dev/null || { cat "$E2E_TMP/quelda.log" >&2; fail "the program ended on '$answer'"; }
    case "$said" in
        cancelled) cancelled=$(message_line) ;;
        failed) [ "$(message_line)" != "$cancelled" ] || fail "no failure on the message line for '$answer'" ;;
    esac
    keys_on "$win" ctrl+c   # which says "Copy: ..." on the message line
    expect_clipboard "$expected"
done <<<"$DROPPER_ROUNDS"

# quelda --dropper asks the running copy, which asks the same picker: its colour goes
# into the slot and onto the clipboard without a key.
XDG_SESSION_TYPE=wayland timeout 10 "$APP/quelda" --dropper || fail "quelda --dropper failed"
wait_call "quelda --dropper"
expect_clipboard "#3366CC"

# The program ends while the picker is still open: it closes the request.
click_at "$oth" 30 42
wait_call "dropper, left open"
token=$(grep PickColor "$LOG" | tail -n1 | cut -d' ' -f2)
kill -TERM "$QUELDA_PID"
wait_quelda_exit
for i in $(seq 1 "$(wait_steps 2)"); do grep -q "^Close .*/$token\$" "$LOG" && break; sleep 0.05; done
grep -q "^Close .*/$token\$" "$LOG" || { cat "$LOG" >&2; fail "the open request was not closed at the end"; }

while read -r answer status out said; do
    got=0
    printed=$(XDG_SESSION_TYPE=wayland timeout 20 "$APP/quelda" --pick 2>"$E2E_TMP/pick.err") || got=$?
    wait_call "--pick, $answer"
    [ "$out" = - ] && out=
    [ "$got" = "$status" ] && [ "$printed" = "$out" ] ||
        fail "--pick on '$answer' gave '$printed' ($got): $(cat "$E2E_TMP/pick.err")"
    if [ "$said" = - ]; then
        [ ! -s "$E2E_TMP/pick.err" ] || fail "--pick on '$answer' said: $(cat "$E2E_TMP/pick.err")"
    else
        grep -qF "quelda: The desktop's colour picker answered" "$E2E_TMP/pick.err" &&
            grep -qF "$said" "$E2E_TMP/pick.err" ||
            fail "--pick on '$answer' said: $(cat "$E2E_TMP/pick.err")"
    fi
done <<<"$PICK_ROWS"
echo "PASS"
