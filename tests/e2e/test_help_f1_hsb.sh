#!/usr/bin/env bash
# F1 over the HSB window opens the help window, as it does in the main window.
source "$(dirname "$0")/lib.sh"
start_x
make_app
start_quelda
win=$(wait_window "Quelda - Main")
keys_on "$win" h
hsb=$(wait_window "Quelda - HSB")
keys_on "$hsb" F1
wait_window "Quelda - Help" >/dev/null
echo "PASS"
