#!/usr/bin/env bash
# The contrast of the two slots in the real program: the message line's idle text is
# the contrast read-out (black on white reads exactly as the text "21.00:1 AAA" does
# there); Paste Color (bound to P in key.ini: it has no default key) puts a pasted
# oklch() code into the focused slot; Readable Contrast (bound to R) makes it reach
# 4.5:1 against the other slot.
source "$(dirname "$0")/lib.sh"
start_x
make_app
first_run_and_end
keymax=$(ini_value "$APP/key.ini" GENERAL KeyMax)
paste=$((keymax + 1)) readable=$((keymax + 2))
set_ini "$APP/key.ini" KeyMax "$readable"
for n in "$paste:80:25" "$readable:82:26"; do
    IFS=: read -r i code action <<<"$n"
    set_ini "$APP/key.ini" "KeyCode$i" "$code"
    set_ini "$APP/key.ini" "Shift$i" 0
    set_ini "$APP/key.ini" "Action$i" "$action"
done
set_ini "$APP/data.ini" WayMainText 0

message_line() { # the main window's message line as an image signature, pointer away
    geometry "$win"
    pointer_to $((X + 60)) $((Y + 149))   # below the line: the background, no hover text
    sleep 0.4
    import -window root -crop "66x12+$((X + 51))+$((Y + 135))" +repage "$E2E_TMP/line.png"
    convert "$E2E_TMP/line.png" -format '%#' info:
}
restart() {
    kill -TERM "$QUELDA_PID"
    wait_quelda_exit 10
    start_quelda
    win=$(wait_window "Quelda - Main")
}

start_quelda
win=$(wait_window "Quelda - Main")
readout=$(message_line)
# The same text given as the idle caption, with the read-out switched off.
set_ini "$APP/data.ini" boolContrast 0
printf '[TOOLTIP]\nToolTextMain11=21.00:1 AAA\n' >"$APP/caption.ini"
restart
[ "$(message_line)" = "$readout" ] || fail "the idle text is not the read-out 21.00:1 AAA"
rm "$APP/caption.ini"
restart
[ "$(message_line)" != "$readout" ] || fail "the read-out shows while switched off"
sed -i '/^boolContrast=/d' "$APP/data.ini"
restart
[ "$(message_line)" = "$readout" ] || fail "a data.ini without boolContrast shows no read-out"

# Paste Color: CSS red in OKLCH into the outer slot, which has the focus.
printf 'oklch(62.8%% 0.2577 29.23)' | xclip -selection clipboard
keys_on "$win" p
keys_on "$win" ctrl+c
expect_clipboard "(255,0,0)"
[ "$(message_line)" != "$readout" ] || fail "the read-out did not follow the colour"

# Readable Contrast: red on white is 3.99:1; the outer slot becomes a red of 4.5:1.
keys_on "$win" r
keys_on "$win" ctrl+c
sleep 0.3
code=$(clipboard)
ratio=$(awk -v code="$code" 'BEGIN {
    gsub(/[()]/, "", code); split(code, c, ",")
    y = 0; w[1] = 0.2126; w[2] = 0.7152; w[3] = 0.0722
    for (i = 1; i <= 3; i++) {
        v = c[i] / 255
        y += w[i] * (v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ^ 2.4)
    }
    printf "%.4f", 1.05 / (y + 0.05)
}')
awk -v r="$ratio" 'BEGIN { exit !(r >= 4.5) }' || fail "Readable Contrast gave $code ($ratio:1)"
awk -v code="$code" 'BEGIN { gsub(/[()]/, "", code); split(code, c, ","); exit !(c[1] > c[2] && c[1] > c[3]) }' ||
    fail "Readable Contrast gave $code, no red"
echo "PASS"
