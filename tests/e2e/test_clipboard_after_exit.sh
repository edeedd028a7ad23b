#!/usr/bin/env bash
# With a clipboard manager running, a copied code outlives the program: at its end the
# program hands the clipboard over (SAVE_TARGETS to the CLIPBOARD_MANAGER owner; here
# xfce4-clipman, a real clipboard manager), both
# after the end command and after SIGTERM.
source "$(dirname "$0")/lib.sh"
start_x
start_bg xfce4-clipman
sleep 1
make_app
# way, click point (the outer swatch holds #000000, the inner #FFFFFF at the first start)
while read -r way x y expected; do
    rm -f "$APP/data.ini"
    start_quelda
    win=$(wait_window "Quelda - Main")
    click_at "$win" "$x" "$y"
    keys_on "$win" ctrl+c
    expect_clipboard "$expected"
    case $way in
        end) keys_on "$win" alt+F4 ;;
        sigterm) kill -TERM "$QUELDA_PID" ;;
    esac
    wait_quelda_exit
    sleep 0.3
    [ "$(clipboard)" = "$expected" ] ||
        fail "after '$way' the clipboard holds '$(clipboard)', not $expected"
done <<'ROUNDS'
end 45 30 #000000
sigterm 70 48 #FFFFFF
ROUNDS
echo "PASS"
