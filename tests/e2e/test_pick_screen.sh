#!/usr/bin/env bash
# The dropper of the Others window, dragged onto another program's window of a
# known colour, puts exactly that colour into the focused slot.
source "$(dirname "$0")/lib.sh"
start_x
make_app
convert -size 200x200 xc:'#3366CC' "$E2E_TMP/blue.png"
start_bg display -title blue-window -geometry +600+400 "$E2E_TMP/blue.png"
wait_window blue-window >/dev/null
start_quelda
win=$(wait_window "Quelda - Main")
keys_on "$win" o
oth=$(wait_window "Quelda - Option")
geometry "$oth"
[ "$X,$Y" = "220,100" ] || fail "Others window at $X,$Y"
pick_with_dropper "$oth" "$win" 700 500 "#3366CC"
echo "PASS"
