#!/usr/bin/env bash
# Palettes through the favourite menu and Qt's own file dialog (no portal under
# Xvfb): Import Palette... appends a .gpl to the list, keeps the old favorite.ini as
# favorite.ini.bak and says how many came in; Export Palette... writes a stylesheet.
# While the program runs, the command line's import is refused and changes nothing.
source "$(dirname "$0")/lib.sh"
start_x
make_app
fav="$APP/favorite.ini"
printf '[GENERAL]\nColNum=1\n[COLOR NAME]\nFavName0=ink\n[COLOR CODE]\nFavCode0=0\n' >"$fav"
cp "$fav" "$E2E_TMP/before.ini"
printf 'GIMP Palette\r\nName: Two\r\nColumns: 0\r\n#\r\n225  75  38\tBrick\r\n  0   0 255\tBlue\r\n' \
    >"$E2E_TMP/two.gpl"

start_quelda
win=$(wait_window "Quelda - Main")
keys_on "$win" f
fw=$(wait_window "Quelda - Favorite")

# The favourite menu: Add, Delete, Rename, Import Palette..., Export Palette..., ...
menu_item() { # n: the item's place among the items (separators not counted)
    click_at "$fw" 75 132 3
    sleep 0.5
    local i
    for i in $(seq 1 "$1"); do xdotool key Down; done
    xdotool key Return
}
# Types a path into the file dialog's name box (focus follows the pointer) and Enter.
answer_dialog() { # title path
    local dlg
    dlg=$(wait_window "$1" 20)
    sleep 0.5
    keys_on "$dlg" ctrl+a
    xdotool type --delay 10 "$2"
    sleep 0.2
    xdotool key Return
    wait_no_window "$1" 10
}
wait_for() { # seconds, then a command that must come true
    local limit=$1 i; shift
    for i in $(seq 1 "$(wait_steps "$limit")"); do
        "$@" && return 0
        sleep 0.05
    done
    return 1
}

menu_item 4
answer_dialog "Quelda - Import Palette" "$E2E_TMP/two.gpl"
count_is() { [ "$(ini_value "$fav" GENERAL ColNum)" = "$1" ]; }
wait_for 5 count_is 3 || fail "ColNum after the import: $(ini_value "$fav" GENERAL ColNum)"
[ "$(ini_value "$fav" "COLOR NAME" FavName1)" = Brick ] || fail "first imported name"
[ "$(ini_value "$fav" "COLOR CODE" FavCode1)" = 2509793 ] || fail "first imported colour"
[ "$(ini_value "$fav" "COLOR NAME" FavName2)" = Blue ] || fail "second imported name"
cmp -s "$fav.bak" "$E2E_TMP/before.ini" || fail "favorite.ini.bak is not the list before the import"

# A running copy holds the folder: the command line refuses and writes nothing.
cp "$fav" "$E2E_TMP/after.ini"
status=0
"$APP/quelda" --import-favorites "$E2E_TMP/two.gpl" >"$E2E_TMP/cli.out" 2>&1 || status=$?
[ "$status" = 1 ] || fail "the command line's import ran beside the program (status $status)"
grep -q "running" "$E2E_TMP/cli.out" || fail "the refusal does not say why: $(cat "$E2E_TMP/cli.out")"
cmp -s "$fav" "$E2E_TMP/after.ini" || fail "the refused import changed favorite.ini"

# Export: the name without an extension takes the chosen type's (GIMP's is first);
# a .css name writes a stylesheet.
menu_item 5
answer_dialog "Quelda - Export Palette" "$E2E_TMP/out.css"
wait_for 5 test -s "$E2E_TMP/out.css" || fail "no stylesheet written"
grep -q -- "--Brick: #e14b26;" "$E2E_TMP/out.css" || fail "stylesheet: $(cat "$E2E_TMP/out.css")"
grep -q -- "--ink: #000000;" "$E2E_TMP/out.css" || fail "stylesheet lacks the old favourite"
menu_item 5
answer_dialog "Quelda - Export Palette" "$E2E_TMP/plain"
wait_for 5 test -s "$E2E_TMP/plain.gpl" || fail "no .gpl written for a name without extension"
head -n 1 "$E2E_TMP/plain.gpl" | grep -q "GIMP Palette" || fail "plain.gpl is no GIMP palette"

click_at "$win" 116 4
wait_quelda_exit 10
echo "PASS"
