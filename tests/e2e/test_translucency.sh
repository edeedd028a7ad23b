#!/usr/bin/env bash
# With a compositing manager and boolTrans on, activating another program's window
# turns the main and the open tool window translucent (intTrans 153), and coming
# back makes them opaque again.
source "$(dirname "$0")/lib.sh"
start_x
start_wm
start_bg xcompmgr
sleep 0.5
make_app
first_run_and_end
set_ini "$APP/data.ini" boolTrans 1
set_ini "$APP/data.ini" boolFade 0
set_ini "$APP/data.ini" intVis 1
convert -size 200x200 xc:'#808080' "$E2E_TMP/grey.png"
start_bg display -title other-window -geometry +700+500 "$E2E_TMP/grey.png"
other=$(wait_window other-window)
start_quelda
win=$(wait_window "Quelda - Main")
hsb=$(wait_window "Quelda - HSB")
opacity() { xprop -id "$1" _NET_WM_WINDOW_OPACITY 2>/dev/null | sed -n 's/.*= //p'; }
xdotool windowactivate --sync "$win" 2>/dev/null || true
sleep 0.5
xdotool windowactivate --sync "$other" 2>/dev/null || true
sleep 1
want=$((153 * 0xffffffff / 255))
for w in "$win" "$hsb"; do
    o=$(opacity "$w")
    [ -n "$o" ] || fail "no opacity on $w while inactive"
    diff=$(( o > want ? o - want : want - o ))
    [ "$diff" -lt 20000000 ] || fail "opacity $o on $w, expected about $want"
done
xdotool windowactivate --sync "$win" 2>/dev/null || true
sleep 1
for w in "$win" "$hsb"; do
    o=$(opacity "$w")
    [ -z "$o" ] || [ "$o" = 4294967295 ] || fail "window $w still translucent ($o)"
done
echo "PASS"
