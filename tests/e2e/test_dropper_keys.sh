#!/usr/bin/env bash
# The dropper of the Others window steered from the keyboard and averaging an area:
# over a pattern of one-pixel stripes a nudge to the right takes the next stripe,
# Escape in the middle of a drag keeps the slot, and with intPickSize=5 a release on
# a 5 x 5 block of known pixels takes their mean.
source "$(dirname "$0")/lib.sh"
start_x
make_app

# A 100 x 100 picture: one-pixel columns of red, green and blue in turn, and in its
# middle (columns 48..52, rows 48..52 from the top-left) a 5 x 5 block whose pixel
# (i, j) is (40 i + 7, 50 j + 3, 13 i + 17 j + 1). As text (PPM), so no tool draws it.
pattern="$E2E_TMP/pattern.ppm"
awk 'BEGIN {
    print "P3"; print "100 100"; print "255"
    for (y = 0; y < 100; y++) for (x = 0; x < 100; x++) {
        i = x - 48; j = y - 48
        if (i >= 0 && i < 5 && j >= 0 && j < 5) print 40 * i + 7, 50 * j + 3, 13 * i + 17 * j + 1
        else if (x % 3 == 0) print 255, 0, 0
        else if (x % 3 == 1) print 0, 255, 0
        else print 0, 0, 255
    } }' >"$pattern"
convert "$pattern" "$E2E_TMP/pattern.png"
start_bg display -borderwidth 0 -title pattern -geometry +600+400 "$E2E_TMP/pattern.png"
wait_window pattern >/dev/null
sleep 0.5
# The mean of the block as the program rounds it (half up), as a code.
block_mean=$(awk 'BEGIN {
    for (i = 0; i < 5; i++) for (j = 0; j < 5; j++) { r += 40 * i + 7; g += 50 * j + 3; b += 13 * i + 17 * j + 1 }
    printf "#%02X%02X%02X", int(r / 25 + 0.5), int(g / 25 + 0.5), int(b / 25 + 0.5) }')

start_quelda
win=$(wait_window "Quelda - Main")
keys_on "$win" o
oth=$(wait_window "Quelda - Option")

# Presses the dropper (at (30, 42) of the Others window), drags it to screen point
# ($1, $2), then presses the keys that follow while the button is down, then releases.
drag_keys_release() {
    local sx=$1 sy=$2 i
    shift 2
    geometry "$oth"
    pointer_to $((X + 30)) $((Y + 42))
    sleep 0.1
    xdotool mousedown 1
    sleep 0.1
    for i in 1 2 3 4 5 6; do
        pointer_to $((X + 30 + (sx - X - 30) * i / 6)) $((Y + 42 + (sy - Y - 42) * i / 6))
        sleep 0.03
    done
    sleep 0.2
    for key in "$@"; do
        xdotool key "$key"
        sleep 0.15
    done
    xdotool mouseup 1
    sleep 0.3
}

# Column 600 + 10 is green (10 mod 3 = 1; the picture starts at 600, without a border).
drag_keys_release 610 410
keys_on "$win" ctrl+c
expect_clipboard "#00FF00"
# One to the right: the blue stripe; one more: red; Shift+Left: ten back.
drag_keys_release 610 410 Right
keys_on "$win" ctrl+c
expect_clipboard "#0000FF"
drag_keys_release 610 410 Right Right
keys_on "$win" ctrl+c
expect_clipboard "#FF0000"
drag_keys_release 620 410 shift+Left
eval "$(xdotool getmouselocation --shell)"
[ "$X,$Y" = "610,410" ] || fail "the nudge left the pointer at $X,$Y"
keys_on "$win" ctrl+c
expect_clipboard "#00FF00"

# Escape mid-drag: the slot keeps the green of the last pick.
drag_keys_release 612 410 Escape
keys_on "$win" ctrl+c
expect_clipboard "#00FF00"

# The 5 x 5 mean, centred on the block's middle pixel (650, 450).
kill -TERM "$QUELDA_PID"
wait_quelda_exit 10
set_ini "$APP/data.ini" intPickSize 5
start_quelda
win=$(wait_window "Quelda - Main")
oth=$(wait_window "Quelda - Option")  # open at the end, so open again
drag_keys_release 650 450
keys_on "$win" ctrl+c
expect_clipboard "$block_mean"
# Nudged up by one, the area takes a row of stripes and loses the block's last row.
drag_keys_release 650 450 Up
keys_on "$win" ctrl+c
[ "$(clipboard)" != "$block_mean" ] || fail "the nudged area still took the block's mean"
echo "PASS"
