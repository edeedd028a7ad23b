#!/usr/bin/env bash
# At QT_SCALE_FACTOR=2 the windows are the same program twice as large: the main
# window is 240 x 300 device pixels, its skin is the scale-1 picture enlarged 2 x 2
# without smoothing (outside the text areas, whose text is drawn at the device
# resolution), the code box shows the whole code, a click at a logical point does
# what it does at scale 1, and the dropper picks the device pixel under the hot spot,
# odd columns included.
source "$(dirname "$0")/lib.sh"
start_x
make_app
# One-pixel stripes: every even device column of the window is blue, every odd orange.
convert -size 1x1 xc:'#3366CC' xc:'#CC6633' +append -write mpr:t +delete \
    -size 200x200 tile:mpr:t "$E2E_TMP/stripes.png"
start_bg display -title stripes-window -geometry +800+600 "$E2E_TMP/stripes.png"
stripes=$(wait_window stripes-window)
geometry "$stripes"
SX=$X SY=$Y

# The text areas of the main window in logical pixels: the two code boxes and the
# message line (x, y, w, h).
TEXT_AREAS=("41 91 70 12" "41 110 70 12" "51 135 66 12")
# Paints the text areas black (factor $2) on a copy of picture $1 named $3.
mask_text() {
    local args=() a x y w h
    for a in "${TEXT_AREAS[@]}"; do
        read -r x y w h <<<"$a"
        args+=(-draw "rectangle $((x * $2)),$((y * $2)) $(((x + w) * $2 - 1)),$(((y + h) * $2 - 1))")
    done
    convert "$1" -fill black "${args[@]}" "$3"
}
# The ink of the second code box (the first one's text is selected): "width height
# left top" of what differs from its background.
ink() { # picture factor
    read -r x y w h <<<"${TEXT_AREAS[1]}"
    convert "$1" -crop "$((w * $2))x$((h * $2))+$((x * $2))+$((y * $2))" +repage \
        -fuzz 25% -trim -format "%w %h %X %Y\n" info: | tr -d '+'
}
shot_main() { # file: the main window's device pixels, the pointer far from it
    pointer_to 5 1015
    sleep 0.6
    geometry "$win"
    import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$1"
}

# Starts the program at scale 1 for the reference shot, in the same run, then at
# scale 2, which it leaves running; the skin must be the scale-1 one enlarged.
compare_scales() { # what skin
    unset QT_SCALE_FACTOR
    start_quelda
    win=$(wait_window "Quelda - Main")
    geometry "$win"
    [ "${WIDTH}x${HEIGHT}" = 120x150 ] || fail "$1, scale 1: main window ${WIDTH}x${HEIGHT}"
    shot_main "$E2E_TMP/one.png"
    kill "$QUELDA_PID"
    wait_quelda_exit 10
    export QT_SCALE_FACTOR=2
    start_quelda
    win=$(wait_window "Quelda - Main")
    geometry "$win"
    [ "${WIDTH}x${HEIGHT}" = 240x300 ] || fail "$1, scale 2: main window ${WIDTH}x${HEIGHT}, not 240x300"
    shot_main "$E2E_TMP/two.png"
    convert "$E2E_TMP/one.png" -scale 200% "$E2E_TMP/one-x2.png"
    mask_text "$E2E_TMP/one-x2.png" 2 "$E2E_TMP/a.png"
    mask_text "$E2E_TMP/two.png" 2 "$E2E_TMP/b.png"
    diff=$(compare -metric AE "$E2E_TMP/a.png" "$E2E_TMP/b.png" null: 2>&1 || true)
    if [ "$diff" != 0 ]; then
        cp "$E2E_TMP/one-x2.png" /tmp/quelda-e2e-scale2-expected.png
        cp "$E2E_TMP/two.png" /tmp/quelda-e2e-scale2-got.png
        fail "$1: the scale-2 skin differs from the scale-1 one enlarged in $diff pixels"
    fi
}

# A skin file of the user's (img.bmp beside the program): the skin template, negated.
convert "$QUELDA_BUILD_DIR/skin-template.bmp" -negate "BMP3:$APP/img.bmp"
compare_scales "img.bmp"
kill "$QUELDA_PID"
wait_quelda_exit 10
rm "$APP/img.bmp"
compare_scales "built-in skin"
# The whole code is in the box: its ink spans what the scale-1 ink spans, enlarged.
read -r w1 h1 x1 y1 < <(ink "$E2E_TMP/one-x2.png" 2)
read -r w2 h2 x2 y2 < <(ink "$E2E_TMP/two.png" 2)
echo "code box ink: scale 2 ${w2}x${h2}+$x2+$y2, scale 1 enlarged ${w1}x${h1}+$x1+$y1"
[ "$w1" -gt 40 ] || fail "scale 1: the code box shows little ink ($w1 wide)"
near() { [ $(($1 - $2)) -le "$3" ] && [ $(($2 - $1)) -le "$3" ]; }
near "$w2" "$w1" 8 && near "$x2" "$x1" 6 && near "$h2" "$h1" 8 ||
    fail "code box ink at scale 2 is ${w2}x${h2}+$x2+$y2, enlarged scale 1 ${w1}x${h1}+$x1+$y1"

# The dropper picks single device pixels: an odd column, then an even one.
keys_on "$win" o
oth=$(wait_window "Quelda - Option")
geometry "$oth"
[ "${WIDTH}x${HEIGHT}" = 228x276 ] || fail "scale 2: Others window ${WIDTH}x${HEIGHT}"
pick_with_dropper "$oth" "$win" $((SX + 101)) $((SY + 51)) "#CC6633" 2
pick_with_dropper "$oth" "$win" $((SX + 100)) $((SY + 51)) "#3366CC" 2
pick_with_dropper "$oth" "$win" $((SX + 33)) $((SY + 150)) "#CC6633" 2

# --pick, the one-shot picker, at scale 2: odd and even device columns.
for row in "101 #CC6633" "100 #3366CC"; do
    read -r dx want <<<"$row"
    (cd / && exec "$APP/quelda" --pick) >"$E2E_TMP/pick.out" 2>"$E2E_TMP/quelda-pick.log" &
    pick=$!
    E2E_PIDS+=("$pick")
    wait_window "Quelda - Pick" 10 >/dev/null
    sleep 0.5
    pointer_to $((SX + dx)) $((SY + 77))
    sleep 0.1
    xdotool click 1
    for _ in $(seq 1 "$(wait_steps 5)"); do kill -0 "$pick" 2>/dev/null || break; sleep 0.05; done
    [ "$(cat "$E2E_TMP/pick.out")" = "$want" ] ||
        fail "--pick at device column $dx picked '$(cat "$E2E_TMP/pick.out")', expected $want"
done

# The close button at logical (116, 4) ends the program, as at scale 1.
geometry "$win"
pointer_to $((X + 233)) $((Y + 9))
sleep 0.1
xdotool click 1
wait_quelda_exit 10
echo "PASS"
