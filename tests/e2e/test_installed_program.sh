#!/usr/bin/env bash
# The program as `cmake --install` puts it into a prefix, run with a fresh per-user
# folder: it writes data.ini and key.ini there and nothing beside the executable; a
# second start shows the first one's window and exits 0; SIGTERM saves the last state.
source "$(dirname "$0")/lib.sh"
prefix="$E2E_TMP/prefix"
cmake --install "$QUELDA_BUILD_DIR" --prefix "$prefix" >"$E2E_TMP/install.log" 2>&1 ||
    { cat "$E2E_TMP/install.log" >&2; fail "cmake --install failed"; }
start_x
start_wm                                # minimising to the task bar needs a window manager
# The program's own user: a fresh home and configuration folder.
export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config"
mkdir -p "$HOME"
config="$XDG_CONFIG_HOME/quelda"
APP="$prefix/bin"                       # start_quelda runs $APP/quelda
start_quelda
win=$(wait_window "Quelda - Main")
wait_managed "$win"
for f in data.ini key.ini; do
    for i in $(seq 1 "$(wait_steps 5)"); do [ -s "$config/$f" ] && break; sleep 0.05; done
    [ -s "$config/$f" ] || fail "no $f in $config"
done
[ "$(ls "$prefix/bin")" = quelda ] || fail "files beside the executable: $(ls "$prefix/bin")"
[ "$(ls "$prefix/share/quelda" | sort | tr '\n' ' ')" = \
    "caption-template.ini captions quelda.html skin-template.bmp webcolor.ini " ] ||
    fail "the installed data folder changed: $(ls "$prefix/share/quelda")"
[ "$(ls "$prefix/share/quelda/captions" | sort | tr '\n' ' ')" = \
    "de.ini es.ini fr.ini ja.ini pt_BR.ini zh_CN.ini " ] ||
    fail "the installed translations changed: $(ls "$prefix/share/quelda/captions")"

# Minimum with no tray host minimises to the task bar; a second start brings the window
# back and ends at once.
press_minimum "$win"
first=$QUELDA_PID
status=0
timeout 20 "$prefix/bin/quelda" >"$E2E_TMP/second.log" 2>&1 || status=$?
[ "$status" = 0 ] || fail "the second start ended with $status"
wait_window "Quelda - Main" >/dev/null
kill -0 "$first" 2>/dev/null || fail "the first copy is gone"

# SIGTERM after a drag: the place is saved (15 twips a pixel).
geometry "$win"
drag_by "$win" 30 10 100 50
geometry "$win"
want_x=$((X * 15)) want_y=$((Y * 15))
kill -TERM "$QUELDA_PID"
wait_quelda_exit
[ "$(ini_value "$config/data.ini" GENERAL MainX)" = "$want_x" ] &&
    [ "$(ini_value "$config/data.ini" GENERAL MainY)" = "$want_y" ] ||
    fail "MainX/MainY $(ini_value "$config/data.ini" GENERAL MainX)/$(ini_value "$config/data.ini" GENERAL MainY), expected $want_x/$want_y"
echo "PASS"
