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
ARGS=()  # the program's arguments

# Starts the program with the given environment, then prints two image signatures:
# the message line while the pointer is over the Minimum button, and the main menu.
look() {
    env "$@" "$APP/quelda" "${ARGS[@]}" >"$E2E_TMP/quelda.log" 2>&1 &
    QUELDA_PID=$!
    local win menu= i
    win=$(wait_window "Quelda - Main")
    geometry "$win"
    pointer_to $((X + 5)) $((Y + 146))
    sleep 0.5
    import -window root -crop "66x12+$((X + 51))+$((Y + 135))" +repage "$E2E_TMP/line.png"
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
    sleep 0.3
    import -window "$menu" "$E2E_TMP/menu.png"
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
