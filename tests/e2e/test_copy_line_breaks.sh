#!/usr/bin/env bash
# A complement copy whose snippet holds %RETURN% reaches the clipboard with a plain LF:
# no stray CR for the editors and terminals it is pasted into.
source "$(dirname "$0")/lib.sh"
start_x
make_app
first_run_and_end
set_ini "$APP/data.ini" WayHeader 2    # the copy button runs complement copy 2
start_quelda
win=$(wait_window "Quelda - Main")
click_at "$win" 33 96                  # the outer slot's copy button (28, 91) 12 x 12
want=$(printf '<TABLE BGCOLOR="#000000">\n</TABLE>')
expect_clipboard "$want"
clipboard | od -c | grep -q '\\r' && fail "the clipboard holds a CR"
echo "PASS"
