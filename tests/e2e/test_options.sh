#!/usr/bin/env bash
# The options dialog in the real program: F4 opens it as a modal dialog; Cancel
# leaves every file as it was; the code form chosen on "Window(1)" shows at once in
# the main window and is stored; a key captured on "Shortcut Key" and bound to a
# command runs it in the main window after OK.
source "$(dirname "$0")/lib.sh"
start_x
make_app
first_run_and_end
start_quelda
win=$(wait_window "Quelda - Main")

open_options() {
    keys_on "$win" F4
    dlg=$(wait_window "Quelda - Option")
}
# Client points of the dialog (337 x 328): tabs in the row at y 21, pages from (16, 40).
tab() { click_at "$dlg" "$1" 21; }
ok() { click_at "$dlg" 64 304; wait_no_window "Quelda - Option"; }
cancel() { click_at "$dlg" 168 304; wait_no_window "Quelda - Option"; }

# Cancel after a change: nothing on disk changes.
cp "$APP/data.ini" "$E2E_TMP/data.before"
cp "$APP/key.ini" "$E2E_TMP/key.before"
open_options
tab 192                          # "Window(1)"
click_at "$dlg" 40 72            # "Dec."
cancel
cmp -s "$APP/data.ini" "$E2E_TMP/data.before" || fail "Cancel changed data.ini"
cmp -s "$APP/key.ini" "$E2E_TMP/key.before" || fail "Cancel changed key.ini"
keys_on "$win" ctrl+c
expect_clipboard "#000000"

# The decimal form: the code boxes follow at OK, and data.ini keeps it.
open_options
tab 192
click_at "$dlg" 40 72
ok
[ "$(ini_value "$APP/data.ini" GENERAL WayMainText)" = 0 ] || fail "WayMainText not stored"
keys_on "$win" ctrl+c
expect_clipboard "(0,0,0)"

# R bound to "Reverse" (command 17): captured in the key box, chosen, added, OK.
open_options
tab 105                          # "Shortcut Key"
click_at "$dlg" 193 225          # the key box
xdotool key r
sleep 0.2
click_at "$dlg" 84 226           # the command list opens
xdotool key Home
for _ in $(seq 1 17); do xdotool key Down; done
xdotool key Return
sleep 0.2
click_at "$dlg" 280 228          # "Add"
ok
[ "$(ini_value "$APP/key.ini" GENERAL KeyCode0)" = 82 ] || fail "KeyCode0 is not R"
[ "$(ini_value "$APP/key.ini" GENERAL Action0)" = 17 ] || fail "Action0 is not Reverse"
keys_on "$win" r
keys_on "$win" ctrl+c
expect_clipboard "(255,255,255)"
echo "PASS"
