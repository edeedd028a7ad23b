#!/usr/bin/env bash
# At QT_SCALE_FACTOR=2 the favourite names, the one text the program draws into its
# own window pictures, are drawn at the device resolution: without names the
# Favorite window is made of whole 2 x 2 blocks (its skin enlarged), with one the name
# has finer ink.
source "$(dirname "$0")/lib.sh"
start_x
make_app
export QT_SCALE_FACTOR=2
# FINE: the device pixels of the window that differ from its own picture made of
# 2 x 2 blocks. Each start is a first one (no data.ini: the window is closed).
fine_pixels() {
    rm -f "$APP/data.ini"
    start_quelda
    local win fw
    win=$(wait_window "Quelda - Main")
    keys_on "$win" f
    fw=$(wait_window "Quelda - Favorite")
    pointer_to 5 1015
    sleep 0.6
    geometry "$fw"
    import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$E2E_TMP/fav.png"
    convert "$E2E_TMP/fav.png" -sample 50% -sample 200% "$E2E_TMP/blocks.png"
    FINE=$(compare -metric AE "$E2E_TMP/fav.png" "$E2E_TMP/blocks.png" null: 2>&1 || true)
    kill "$QUELDA_PID"
    wait_quelda_exit 10
}
fine_pixels
[ "$FINE" = 0 ] || fail "without names the window has $FINE pixels finer than its skin"
printf '[GENERAL]\r\nColNum=1\r\n[COLOR NAME]\r\nFavName0=night sky\r\n[COLOR CODE]\r\nFavCode0=255\r\n' \
    >"$APP/favorite.ini"
fine_pixels
[ "$FINE" -gt 20 ] 2>/dev/null || fail "the name shows no ink finer than 2 x 2 blocks ($FINE pixels)"
echo "PASS"
