#!/usr/bin/env bash
# With a clipboard manager running, a copied code outlives the program: at its end the
# program hands the clipboard over (SAVE_TARGETS to the CLIPBOARD_MANAGER owner), both
# after the end command and after SIGTERM; a start as soon as the windows have gone is
# the running copy, even while the ended one still hands the clipboard over. Under two
# managers:
# - xfce4-clipman, a real one: what the user sees (it also takes the clipboard over on
#   its own whenever it changes, so it would keep the code without the handover);
# - a stand-in that keeps the clipboard only through the SAVE_TARGETS exchange and
#   logs it, which shows the handover itself.
source "$(dirname "$0")/lib.sh"
start_x
make_app
standin_log="$E2E_TMP/quelda_fake_clipboard_manager.log"

for manager in xfce4-clipman standin; do
    if [ "$manager" = standin ]; then
        start_bg "$QUELDA_BUILD_DIR/quelda_fake_clipboard_manager"
        for _ in $(seq 1 "$(wait_steps 5)"); do
            grep -q ready "$standin_log" 2>/dev/null && break
            sleep 0.05
        done
        grep -q ready "$standin_log" || { cat "$standin_log" >&2; fail "the stand-in manager did not start"; }
    else
        start_bg xfce4-clipman
        sleep 1
    fi
    manager_pid=${E2E_PIDS[-1]}
    # way, click point (the outer swatch holds #000000, the inner #FFFFFF at the first start)
    while read -r way x y expected; do
        rm -f "$APP/data.ini"
        start_quelda
        win=$(wait_window "Quelda - Main")
        click_at "$win" "$x" "$y"
        keys_on "$win" ctrl+c
        expect_clipboard "$expected"
        saves=$(grep -c '^saved ' "$standin_log" 2>/dev/null || true)
        case $way in
            end) keys_on "$win" alt+F4 ;;
            sigterm) kill -TERM "$QUELDA_PID" ;;
        esac
        wait_no_window "Quelda - Main"
        ended=$QUELDA_PID
        start_quelda
        wait_window "Quelda - Main" 10 >/dev/null
        kill -TERM "$QUELDA_PID"
        wait_quelda_exit
        QUELDA_PID=$ended
        wait_quelda_exit
        sleep 0.3
        [ "$(clipboard)" = "$expected" ] ||
            fail "under $manager, after '$way' the clipboard holds '$(clipboard)', not $expected"
        if [ "$manager" = standin ]; then
            [ "$(grep -c '^saved ' "$standin_log")" -gt "${saves:-0}" ] &&
                [ "$(grep '^saved ' "$standin_log" | tail -n1)" = "saved $expected" ] ||
                { cat "$standin_log" >&2; fail "after '$way' no SAVE_TARGETS handed $expected over"; }
        fi
    done <<'ROUNDS'
end 45 30 #000000
sigterm 70 48 #FFFFFF
ROUNDS
    kill "$manager_pid" 2>/dev/null || true
    for _ in $(seq 1 "$(wait_steps 5)"); do
        kill -0 "$manager_pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$manager_pid" 2>/dev/null && fail "$manager did not end"
done
echo "PASS"
