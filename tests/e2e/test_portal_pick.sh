#!/usr/bin/env bash
# In a Wayland session the screen cannot be read, so a press on the dropper asks the
# desktop's own colour picker (the XDG desktop portal, PickColor) instead: here a
# stand-in portal on a private session bus. A colour it answers goes to the focused
# slot; a cancel leaves the slot alone. `--pick` asks it too.
source "$(dirname "$0")/lib.sh"
start_x
make_app
PORTAL="$QUELDA_BUILD_DIR/quelda_fake_portal"
[ -x "$PORTAL" ] || fail "no $PORTAL"

# the stand-in's answer, the clipboard after Ctrl + C on the main window. The cancel
# round starts with the colour the pick round picked (saved at the end), so a cancel
# that wrote anything into the slot would show.
rm -f "$APP/data.ini"
while read -r verb r g b expected; do
    answer="$verb"
    [ "$verb" = pick ] && answer="pick $r $g $b"
    eval "$(dbus-daemon --session --fork --print-address=1 --print-pid=1 |
        { read -r address; read -r pid; echo "export DBUS_SESSION_BUS_ADDRESS='$address'; E2E_PIDS+=($pid)"; })"
    start_bg "$PORTAL" $answer
    for i in $(seq 1 "$(wait_steps 5)"); do
        grep -q ready "$E2E_TMP/quelda_fake_portal.log" 2>/dev/null && break
        sleep 0.05
    done
    [ -f "$APP/data.ini" ] && set_ini "$APP/data.ini" intVis 0   # no tool window at start
    XDG_SESSION_TYPE=wayland start_quelda
    win=$(wait_window "Quelda - Main")
    keys_on "$win" o
    oth=$(wait_window "Quelda - Option")
    click_at "$oth" 30 42          # the dropper
    for i in $(seq 1 "$(wait_steps 5)"); do
        grep -q PickColor "$E2E_TMP/quelda_fake_portal.log" && break
        sleep 0.05
    done
    grep -q PickColor "$E2E_TMP/quelda_fake_portal.log" || { cat "$E2E_TMP"/*.log >&2; fail "the portal was not asked ($answer)"; }
    sleep 0.5                      # the stand-in answers after 0.1 s
    keys_on "$win" ctrl+c
    expect_clipboard "$expected"
    kill "$QUELDA_PID"
    wait_quelda_exit
    # The one-shot pick for scripts asks the same picker.
    status=0
    out=$(XDG_SESSION_TYPE=wayland timeout 20 "$APP/quelda" --pick 2>"$E2E_TMP/pick.err") || status=$?
    if [ "$verb" = pick ]; then
        [ "$status" = 0 ] && [ "$out" = "#123456" ] || fail "--pick gave '$out' ($status)"
    else
        [ "$status" = 1 ] && [ -z "$out" ] || fail "cancelled --pick gave '$out' ($status)"
    fi
    [ "$(grep -c PickColor "$E2E_TMP/quelda_fake_portal.log")" -ge 2 ] ||
        fail "--pick did not ask the portal ($answer)"
    kill "${E2E_PIDS[-1]}" 2>/dev/null || true   # this round's portal
    rm -f "$E2E_TMP/quelda_fake_portal.log"
done <<'ROUNDS'
pick 18 52 86 #123456
cancel - - - #123456
ROUNDS
echo "PASS"
