#!/usr/bin/env bash
# Without webcolor.ini the error box appears with its exact text and title, the
# main window is never shown, and the program ends when the box is closed.
source "$(dirname "$0")/lib.sh"
start_x
make_app
rm -f "$APP/webcolor.ini"
printf '[GENERAL]\nOuterColor=255\n' >"$APP/data.ini"
start_quelda
box=$(wait_window "Quelda - Error")
[ -z "$(xdotool search --onlyvisible --name '^Quelda - Main$' 2>/dev/null || true)" ] || fail "main window shown"
# Error boxes are also written to the standard error stream, which is where the
# test reads the exact text; the window title comes from the X server.
grep -qxF 'Quelda - Error: Error:Failed web color initialization' "$E2E_TMP/quelda.log" ||
    fail "no error text in the program's output: $(cat "$E2E_TMP/quelda.log")"
geometry "$box"
pointer_to $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key Return
wait_quelda_exit 10
# The stored colour is not overwritten by the fatal path.
[ "$(ini_value "$APP/data.ini" GENERAL OuterColor)" = 255 ] || fail "data.ini was changed"
echo "PASS"
