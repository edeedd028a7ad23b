#!/usr/bin/env bash
# F1 in the main window opens the user guide in the program's help window.
source "$(dirname "$0")/lib.sh"
start_x
make_app
start_quelda
win=$(wait_window "Quelda - Main")
keys_on "$win" F1
wait_window "Quelda - Help" >/dev/null
echo "PASS"
