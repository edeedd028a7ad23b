#!/usr/bin/env bash
# Two monitors of different factors (QT_SCREEN_SCALE_FACTORS "1;2": LEFT 0..1279 at
# factor 1, RIGHT 1280..2559 at factor 2, device pixels): the Others window dragged from
# LEFT to RIGHT takes RIGHT's factor (twice the size, its skin the LEFT picture enlarged
# 2 x 2 without smoothing), and from there the dropper picks single device pixels on
# either monitor.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/xorg_dummy.sh"
# Xorg's own reason when it cannot start goes with the test's folder: shown first.
xorg_reason() {
    local s=$?
    if [ -z "${XORG_UP:-}" ]; then
        echo "FAIL: Xorg (dummy driver) did not start as user $(id -un); a user other than" \
            "root needs the right to run it (Xorg.wrap, /etc/X11/Xwrapper.config). Its output:" >&2
        tail -n 8 "$E2E_TMP/xorg.out" "$E2E_TMP/xorg.log" >&2 2>/dev/null || true
    fi
    set +e
    (exit "$s")
    e2e_cleanup
}
trap xorg_reason EXIT
start_xorg_two_monitors
XORG_UP=1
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

pick_at() { # device x, device y, expected code
    xdotool mousemove_relative -- 1 1
    geometry "$oth"
    # The dropper is at logical (30, 42) of the window: device (60, 84) on RIGHT.
    drag_by "$oth" 60 84 $(($1 - X - 60)) $(($2 - Y - 84)) 12
    keys_on "$win" ctrl+c
    expect_clipboard "$3"
}
pick_at $((RX + 101)) $((RY + 51)) "#CC6633"   # RIGHT, odd device column
pick_at $((RX + 100)) $((RY + 77)) "#3366CC"   # RIGHT, even
pick_at $((LX + 31)) $((LY + 20)) "#CC6633"    # LEFT, odd
pick_at $((LX + 64)) $((LY + 21)) "#3366CC"    # LEFT, even
echo "PASS"
