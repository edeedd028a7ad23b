#!/usr/bin/env bash
# A click on the inner swatch focuses the inner slot; Ctrl + C copies its code.
source "$(dirname "$0")/lib.sh"
start_x
make_app
start_quelda
win=$(wait_window "Quelda - Main")
click_at "$win" 70 48          # inside the inner swatch (58, 36) 25 x 25
keys_on "$win" ctrl+c
expect_clipboard "#FFFFFF"
click_at "$win" 45 30          # the outer swatch, outside the inner one
keys_on "$win" ctrl+c
expect_clipboard "#000000"
echo "PASS"
