#!/usr/bin/env bash
# Two monitors of different factors (QT_SCREEN_SCALE_FACTORS "1;2": LEFT 0..1279 at
# factor 1, RIGHT 1280..2559 at factor 2, device pixels): the Others window dragged from
# LEFT to RIGHT takes RIGHT's factor (twice the size, its skin the LEFT picture enlarged
# 2 x 2 without smoothing), and from there the dropper picks single device pixels on
# either monitor.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/xorg_dummy.sh"
start_xorg_two_monitors
make_app
# One-pixel stripes: even device columns blue, odd ones orange; one window per monitor.
convert -size 1x1 xc:'#3366CC' xc:'#CC6633' +append -write mpr:t +delete \
    -size 200x200 tile:mpr:t "$E2E_TMP/stripes.png"
start_bg display -title left-stripes -geometry +600+600 "$E2E_TMP/stripes.png"
start_bg display -title right-stripes -geometry +1900+400 "$E2E_TMP/stripes.png"
geometry "$(wait_window left-stripes)"
LX=$X LY=$Y
geometry "$(wait_window right-stripes)"
RX=$X RY=$Y

export QT_SCREEN_SCALE_FACTORS="1;2"
start_quelda
win=$(wait_window "Quelda - Main")
keys_on "$win" o
oth=$(wait_window "Quelda - Option")
geometry "$oth"
[ "$X,$Y,${WIDTH}x$HEIGHT" = "220,100,114x138" ] || fail "Others window on LEFT: $X,$Y ${WIDTH}x$HEIGHT"
shot() { # window file: its device pixels, the pointer far from it
    pointer_to 5 1015
    sleep 0.6
    geometry "$1"
    import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$2"
}
shot "$oth" "$E2E_TMP/left.png"

# By its title bar (logical 60, 15) onto RIGHT.
drag_by "$oth" 60 15 $((1700 - 280)) $((300 - 115)) 16
geometry "$oth"
[ "$X" -ge 1280 ] && [ "${WIDTH}x$HEIGHT" = 228x276 ] ||
    fail "Others window dragged onto RIGHT: $X,$Y ${WIDTH}x$HEIGHT, expected 228x276 beyond 1280"
shot "$oth" "$E2E_TMP/right.png"
convert "$E2E_TMP/left.png" -scale 200% "$E2E_TMP/left-x2.png"
diff=$(compare -metric AE "$E2E_TMP/left-x2.png" "$E2E_TMP/right.png" null: 2>&1 || true)
if [ "$diff" != 0 ]; then
    cp "$E2E_TMP/left-x2.png" /tmp/quelda-e2e-scale2-two-expected.png
    cp "$E2E_TMP/right.png" /tmp/quelda-e2e-scale2-two-got.png
    fail "on RIGHT the Others window differs from the LEFT one enlarged in $diff pixels"
fi

pick_with_dropper "$oth" "$win" $((RX + 101)) $((RY + 51)) "#CC6633" 2   # RIGHT, odd device column
pick_with_dropper "$oth" "$win" $((RX + 100)) $((RY + 77)) "#3366CC" 2   # RIGHT, even
pick_with_dropper "$oth" "$win" $((LX + 31)) $((LY + 20)) "#CC6633" 2    # LEFT, odd
pick_with_dropper "$oth" "$win" $((LX + 64)) $((LY + 21)) "#3366CC" 2    # LEFT, even
echo "PASS"
