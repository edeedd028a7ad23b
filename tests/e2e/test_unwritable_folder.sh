#!/usr/bin/env bash
# A first start in a data folder that cannot be written runs on the built-in defaults
# (window at 100,100, hexadecimal codes, the default keys) and says in its error box
# why nothing is saved: a --config-dir that names a regular file, and a full disk (a
# small tmpfs filled up; skipped where it cannot be mounted).
source "$(dirname "$0")/lib.sh"

FULL=
cleanup_mount() {
    local status=$?
    # The program first: a folder in use cannot be unmounted.
    if [ -n "$QUELDA_PID" ]; then
        kill "$QUELDA_PID" 2>/dev/null || true
        wait "$QUELDA_PID" 2>/dev/null || true
        QUELDA_PID=
    fi
    if [ -n "$FULL" ]; then umount "$FULL" 2>/dev/null || umount -l "$FULL" 2>/dev/null || true; fi
    set +e  # so that the status can be handed on to e2e_cleanup as $?
    (exit "$status")
    e2e_cleanup
}
trap cleanup_mount EXIT

start_x
make_app

# Starts the program on data folder $1, expects the error box with text $2 (on the
# error stream, where message boxes are also written), closes it and checks what the
# defaults give: the place, both codes, Ctrl + C and F.
start_on_defaults() {
    local folder=$1 text=$2 box win
    (cd / && exec "$APP/quelda" --config-dir "$folder" >"$E2E_TMP/quelda.log" 2>&1) &
    QUELDA_PID=$!
    box=$(wait_window "Quelda - Error")
    grep -qxF "Quelda - Error: $text" "$E2E_TMP/quelda.log" ||
        fail "no box saying '$text': $(cat "$E2E_TMP/quelda.log")"
    geometry "$box"
    pointer_to $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
    xdotool windowfocus --sync "$box" 2>/dev/null || true
    xdotool key Return
    win=$(wait_window "Quelda - Main")
    geometry "$win"
    [ "$X,$Y" = "100,100" ] || fail "main window at $X,$Y, not at the default place"
    keys_on "$win" ctrl+c
    expect_clipboard "#000000"
    keys_on "$win" f
    wait_window "Quelda - Favorite" >/dev/null
    kill -TERM "$QUELDA_PID"
    wait_quelda_exit 10
}

# --config-dir naming a regular file: the folder check finds nothing to write in.
: >"$E2E_TMP/file"
start_on_defaults "$E2E_TMP/file" "Quelda cannot write to $E2E_TMP/file/. It runs with the settings it can read and the built-in defaults for the rest, and changes are not saved."
[ ! -s "$E2E_TMP/file" ] || fail "the regular file was written"

# A full disk: the folder can be written, the files cannot.
FULL="$E2E_TMP/full"
mkdir -p "$FULL"
if mount -t tmpfs -o size=64k,mode=0700 tmpfs "$FULL" 2>/dev/null; then
    dd if=/dev/zero of="$FULL/fill" bs=4k 2>/dev/null || true
    start_on_defaults "$FULL" "Quelda cannot save its settings in $FULL/: the disk is full. It runs with the built-in defaults, and changes are not saved."
    [ "$(ls -A "$FULL")" = fill ] || fail "files left on the full disk: $(ls -A "$FULL")"
else
    FULL=
    echo "SKIP full disk: no tmpfs can be mounted here"
fi
echo "PASS"
