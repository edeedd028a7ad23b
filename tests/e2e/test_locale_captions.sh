#!/usr/bin/env bash
# The locale chooses the texts while the data folder holds no caption.ini: a German
# start (LANG=de_DE.UTF-8) shows the shipped German menu and hover texts, exactly as
# that file copied in as caption.ini shows them; an unknown locale (xx_YY) and "C" show
# English; LC_ALL wins over LANG; and a caption.ini of the user's own wins over the
# locale. The menu and the message line are compared as images.
source "$(dirname "$0")/lib.sh"
unset LC_ALL LC_MESSAGES LANGUAGE
start_x
make_app
cp -r "$QUELDA_BUILD_DIR/captions" "$APP/"
LANG=C first_run_and_end
set_ini "$APP/data.ini" intVis 0    # no tool window
set_ini "$APP/data.ini" ToolScrl 0  # long hover texts stand still

signature() { convert "$1" -format '%#' info:; }

# Takes the picture of $2 (a window id, or "root:WxH+X+Y" for a part of the screen)
# into $1 once it has settled: unlike the signature $3 (when given), and the same in
# three looks in a row, so that a loaded machine's late paint is not taken.
settled_shot() {
    local file=$1 what=$2 unlike=${3:-} last= same=0 sig i
    for i in $(seq 1 "$(wait_steps 10)"); do
        if [ "${what%%:*}" = root ]; then
            import -window root -crop "${what#root:}" +repage "$file"
        else
            import -window "$what" "$file"
        fi
        sig=$(signature "$file")
        if [ -n "$unlike" ] && [ "$sig" = "$unlike" ]; then
            sleep 0.05
            continue
        fi
        if [ "$sig" = "$last" ]; then
            same=$((same + 1))
            [ "$same" -ge 2 ] && return 0
        else
            same=0
            last=$sig
        fi
        sleep 0.05
    done
    fail "the picture of $what did not settle"
}
ARGS=()  # the program's arguments

# Starts the program with the given environment, then prints two image signatures:
# the message line while the pointer is over the Minimum button, and the main menu.
look() {
    pointer_to 0 0  # off the window: its message line starts at its resting text
    env "$@" "$APP/quelda" "${ARGS[@]}" >"$E2E_TMP/quelda.log" 2>&1 &
    QUELDA_PID=$!
    local win menu= i
    win=$(wait_window "Quelda - Main")
    geometry "$win"
    local line="root:66x12+$((X + 51))+$((Y + 135))" idle
    settled_shot "$E2E_TMP/line.png" "$line"
    idle=$(signature "$E2E_TMP/line.png")
    pointer_to $((X + 5)) $((Y + 146))
    settled_shot "$E2E_TMP/line.png" "$line" "$idle"
    local before
    before=$(xdotool search --onlyvisible --name '' 2>/dev/null | sort)
    click_at "$win" 30 10 3
    for i in $(seq 1 "$(wait_steps 5)"); do
        menu=$(comm -13 <(echo "$before") \
            <(xdotool search --onlyvisible --name '' 2>/dev/null | sort) | head -n1)
        [ -n "$menu" ] && break
        sleep 0.05
    done
    [ -n "$menu" ] || fail "no menu opened ($*)"
    settled_shot "$E2E_TMP/menu.png" "$menu"
    xdotool key Escape
    sleep 0.2
    kill -TERM "$QUELDA_PID"
    wait_quelda_exit 10
    echo "$(signature "$E2E_TMP/line.png") $(signature "$E2E_TMP/menu.png")"
}

english=$(look LANG=C)
german=$(look LANG=de_DE.UTF-8)
[ "${german% *}" != "${english% *}" ] || fail "the German start shows the English hover text"
[ "${german#* }" != "${english#* }" ] || fail "the German start shows the English menu"
[ "$(look LANG=xx_YY.UTF-8)" = "$english" ] || fail "an unknown locale does not fall back to English"
[ "$(look LANG=de_DE.UTF-8 LC_ALL=C)" = "$english" ] || fail "LC_ALL=C does not win over LANG"
[ "$(look LANG=C LC_MESSAGES=de_AT.UTF-8)" = "$german" ] || fail "LC_MESSAGES=de_AT does not choose German"

# What the German start showed is the shipped German file.
cp "$APP/captions/de.ini" "$APP/caption.ini"
[ "$(look LANG=C)" = "$german" ] || fail "the German start does not show captions/de.ini"
# The user's own caption.ini wins over the locale.
cp "$QUELDA_SOURCE_DIR/resources/caption-template.ini" "$APP/caption.ini"
[ "$(look LANG=de_DE.UTF-8)" = "$english" ] || fail "the user's caption.ini does not win over the locale"
rm "$APP/caption.ini"

# --config-dir with no caption.ini in it: the locale still chooses, from the files
# beside the program.
mkdir -p "$E2E_TMP/config"
cp "$APP/data.ini" "$E2E_TMP/config/"
ARGS=(--config-dir "$E2E_TMP/config")
[ "$(look LANG=de_DE.UTF-8)" = "$german" ] || fail "a German start with --config-dir is not German"
echo "PASS"
