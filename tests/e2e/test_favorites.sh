#!/usr/bin/env bash
# Favourites through the real program: add with the window's button, name it in the
# editor, rename, lift, delete through the menu; favorite.ini follows every step and
# the list comes back at the next start.
source "$(dirname "$0")/lib.sh"
start_x
make_app
fav="$APP/favorite.ini"
start_quelda
win=$(wait_window "Quelda - Main")
keys_on "$win" f
fw=$(wait_window "Quelda - Favorite")

type_name() { # replaces the editor's selected text, then Enter
    xdotool type --delay 30 "$1"
    sleep 0.2
    xdotool key Return
    sleep 0.4
}

# The outer slot holds black at the first start: the editor proposes "Black".
click_at "$fw" 18 146          # "Add Color"
type_name "night sky"
[ "$(ini_value "$fav" GENERAL ColNum)" = 1 ] || fail "ColNum after the first add"
[ "$(ini_value "$fav" "COLOR NAME" FavName0)" = "night sky" ] || fail "name not stored"
[ "$(ini_value "$fav" "COLOR CODE" FavCode0)" = 0 ] || fail "code not stored"

click_at "$fw" 61 146          # "Rename"
type_name "ink"
[ "$(ini_value "$fav" "COLOR NAME" FavName0)" = "ink" ] || fail "rename not stored"
# The keys work again once the editor has closed: O opens the Others window in place
# of this one, F brings this one back.
xdotool key o
wait_window "Quelda - Option" 5 >/dev/null
wait_no_window "Quelda - Favorite"
keys_on "$win" f
wait_window "Quelda - Favorite" >/dev/null

# The inner slot (white) is focused by a click on its swatch; Escape keeps "White".
click_at "$win" 70 48
click_at "$fw" 18 146
xdotool key Escape
sleep 0.4
[ "$(ini_value "$fav" GENERAL ColNum)" = 2 ] || fail "ColNum after the second add"
[ "$(ini_value "$fav" "COLOR NAME" FavName1)" = "White" ] || fail "proposed name not kept"

click_at "$fw" 60 62           # row 2 selects the white favourite
click_at "$fw" 109 146         # "Lift"
[ "$(ini_value "$fav" "COLOR NAME" FavName0)" = "White" ] || fail "lift: entry 0"
[ "$(ini_value "$fav" "COLOR NAME" FavName1)" = "ink" ] || fail "lift: entry 1"

# The favourite menu: Add, Delete, Rename, ...; Delete removes the selected White.
click_at "$fw" 75 132 3
sleep 0.5
xdotool key Down Down Return
sleep 0.5
[ "$(ini_value "$fav" GENERAL ColNum)" = 1 ] || fail "ColNum after the delete"
[ "$(ini_value "$fav" "COLOR NAME" FavName0)" = "ink" ] || fail "delete: entry 0"

# End and start again: the list is read back; a double-click on row 1 takes black
# into the focused slot (the inner one, as stored at the end).
click_at "$win" 116 4
wait_quelda_exit 10
start_quelda
win=$(wait_window "Quelda - Main")
fw=$(wait_window "Quelda - Favorite")
double_click_at "$fw" 60 46
keys_on "$win" ctrl+c
expect_clipboard "#000000"
echo "PASS"
