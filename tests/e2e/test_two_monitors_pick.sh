#!/usr/bin/env bash
# Two monitors side by side (LEFT 0..1279, RIGHT 1280..2559): the dropper of the Others
# window picks the exact colour of a window on the RIGHT monitor, and on either side of
# the boundary from a window across it (x 1260..1299: one colour on LEFT, another on
# RIGHT), the pointer crossing from one monitor to the other during the drag. The
# magnifier shows both monitors' pixels side by side, and black beyond the desktop.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/xorg_dummy.sh"
start_xorg_two_monitors
make_app
xsetroot -solid '#808080'            # the desktop, told apart from black off every screen
convert -size 200x200 xc:'#3366CC' "$E2E_TMP/blue.png"
convert -size 20x200 xc:'#CC3300' -size 20x200 xc:'#00AA55' +append "$E2E_TMP/across.png"
start_bg display -title blue-window -geometry +1900+400 "$E2E_TMP/blue.png"
start_bg display -borderwidth 0 -title across-window -geometry +1260+600 "$E2E_TMP/across.png"
wait_window blue-window >/dev/null
across=$(wait_window across-window)
geometry "$across"
[ "$X,$Y,$WIDTH" = "1260,600,40" ] || fail "the window across the boundary is at $X,$Y width $WIDTH"
# The reference: what the X server itself holds on either side of the boundary.
edge=$(for x in 1279 1280; do import -window root -crop 1x1+$x+700 txt:- | grep -o 'srgb([0-9,]*)'; done | tr '\n' ' ')
[ "$edge" = "srgb(204,51,0) srgb(0,170,85) " ] || fail "the boundary shows $edge"
start_quelda
win=$(wait_window "Quelda - Main")
keys_on "$win" o
oth=$(wait_window "Quelda - Option")
geometry "$oth"
[ "$X,$Y" = "220,100" ] || fail "Others window at $X,$Y"

pick_with_dropper "$oth" "$win" 2000 500 "#3366CC"           # well inside RIGHT
pick_with_dropper "$oth" "$win" 1279 700 "#CC3300"           # LEFT's last column
pick_with_dropper "$oth" "$win" 1280 700 "#00AA55"           # RIGHT's first column

# The magnifier (client 54, 28 of the Others window, 50 x 50) shows the 25 x 25 pixels
# around the last pick, each as a 2 x 2 block, the picked one at 24, 24: a row as runs
# of equal colours.
magnifier_row() { # row
    geometry "$oth"
    import -window root -crop 50x1+$((X + 54))+$((Y + 28 + $1)) -depth 8 txt:- |
        awk 'NR > 1 { print $3 }' |
        uniq -c | awk '{ printf "%s%dx%s", (NR > 1 ? " " : ""), $1, $2 }'
}
row=$(magnifier_row 24)
[ "$row" = "24x#CC3300 26x#00AA55" ] || fail "magnifier across the boundary: $row"
# At the desktop's bottom-right pixel: 13 columns and 13 rows of desktop, the rest black.
pick_with_dropper "$oth" "$win" 2559 1023 "#808080"
row=$(magnifier_row 0)
[ "$row" = "26x#808080 24x#000000" ] || fail "magnifier at the corner, top row: $row"
row=$(magnifier_row 24)
[ "$row" = "26x#808080 24x#000000" ] || fail "magnifier at the corner, row 24: $row"
row=$(magnifier_row 26)
[ "$row" = "50x#000000" ] || fail "magnifier below the desktop: $row"
echo "PASS"
