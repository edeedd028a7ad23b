#!/usr/bin/env bash
# The sample window opens with its key; a double-click on a colour puts it into the
# focused slot, and Ctrl + C copies its code. A scroll press moves the list on.
source "$(dirname "$0")/lib.sh"
start_x
make_app
start_quelda
win=$(wait_window "Quelda - Main")
keys_on "$win" s
smpl=$(wait_window "Quelda - Sample")
# Cell 5 (x 20..35) shows the fifth web colour at load: Azure, #F0FFFF.
double_click_at "$smpl" 28 60
keys_on "$win" ctrl+c
expect_clipboard "#F0FFFF"
# One press on the scroll button toward the end (x 10..19) moves the list by one:
# cell 5 now shows the sixth colour, Beige (#F5F5DC).
click_at "$smpl" 14 60
double_click_at "$smpl" 28 60
keys_on "$win" ctrl+c
expect_clipboard "#F5F5DC"
echo "PASS"
