#!/usr/bin/env bash
# What a screen reader sees, through the real stack: the AT-SPI registry on a private
# session bus, Qt's accessibility bridge, and the Python AT-SPI bindings. Every window
# lists its painted areas by their hover texts; the outer copy button's action copies
# the code and the message line announces the copy; a sample cell is named after its
# colour. Then the keyboard: Tab walks the main window, Space presses, the arrows and
# Return take a sample colour.
if [ -z "${QUELDA_E2E_PRIVATE_BUS:-}" ]; then
    # A session bus of its own, ended with the test (the accessibility bus launcher
    # and the registry go with it).
    exec env QUELDA_E2E_PRIVATE_BUS=1 dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
export ATSPI_PROBE_WAIT=$(awk -v f="$E2E_WAIT_SCALE" 'BEGIN { print 10 * f }')
probe() { /usr/bin/python3 "$(dirname "$0")/tools/atspi_probe.py" "$@" 2>"$E2E_TMP/probe.err" ||
    fail "atspi_probe $*: $(grep -v Deprecat "$E2E_TMP/probe.err" | tail -n3)"; }
# Whether the tree holds a line; $1 a fixed text, matched whole (window|role|name|...).
# Keys for window $1 with the keyboard given to it first: without a window manager the
# keys go to the window that last had it, not to the one under the pointer.
keys_for() { xdotool windowfocus --sync "$1" 2>/dev/null || true; keys_on "$@"; }
has_line() { grep -q -F -- "$1" "$E2E_TMP/tree" || fail "the tree has no '$1'"; }

start_x
make_app
start_quelda
win=$(wait_window "Quelda - Main")

probe tree >"$E2E_TMP/tree"
has_line "Quelda - Main|check box|Outer Color|#000000, "
has_line "Quelda - Main|push button|Copy Outer Color|#000000|"
has_line "Quelda - Main|text|Outer Color|"
has_line "Quelda - Main|status bar|Quelda|"
for name in Close Minimum HSB Sample Favorite Others "Copy Inner Color" "Inner Color"; do
    grep -q -F "Quelda - Main|" "$E2E_TMP/tree" && grep -q -F "|$name|" "$E2E_TMP/tree" ||
        fail "the main window has no '$name'"
done

# The copy: the clipboard holds the code, the message line says so out loud.
probe press "Quelda - Main" "Copy Outer Color" 'Copy:"#000000"' >"$E2E_TMP/heard"
expect_clipboard "#000000"

# The keyboard: Tab marks the outer swatch, Tab the inner one, Space presses it (the
# inner slot takes the focus), and Ctrl + C still copies (a bound key); Shift+Tab goes
# back to the outer swatch and Return presses it.
keys_for "$win" Tab Tab space
keys_for "$win" ctrl+c
expect_clipboard "#FFFFFF"
keys_for "$win" shift+Tab Return
keys_for "$win" ctrl+c
expect_clipboard "#000000"

# Each tool window, opened through its button's action.
probe press "Quelda - Main" "Sample"
wait_window "Quelda - Sample" >/dev/null
probe tree >"$E2E_TMP/tree"
has_line "Quelda - Sample|list item|AliceBlue|"
has_line "Quelda - Sample|list item|Azure|"
has_line "Quelda - Sample|scroll bar|Jump|"
probe press "Quelda - Main" "HSB"
wait_window "Quelda - HSB" >/dev/null
probe tree >"$E2E_TMP/tree"
has_line "Quelda - HSB|slider|Hue|"
has_line "Quelda - HSB|slider|Saturation|"
has_line "Quelda - HSB|push button|Close|"
probe press "Quelda - Main" "Favorite"
wait_window "Quelda - Favorite" >/dev/null
probe tree >"$E2E_TMP/tree"
has_line "Quelda - Favorite|push button|Add Color|"
has_line "Quelda - Favorite|scroll bar|Scroll|"
probe press "Quelda - Main" "Others"
oth=$(wait_window "Quelda - Option")
probe tree >"$E2E_TMP/tree"
has_line "Quelda - Option|push button|Reverse|"
has_line "Quelda - Option|push button|All mode|"
# The Reverse button's action reverses the focused (outer, black) colour.
probe press "Quelda - Option" "Reverse"
keys_for "$win" ctrl+c
expect_clipboard "#FFFFFF"
probe press "Quelda - Option" "Close"
wait_no_window "Quelda - Option"

# In the Sample window the arrows move the selection (Left: the next colour, to the
# left of the first) and Return takes it into the focused (outer) slot.
probe press "Quelda - Main" "Sample"
smp=$(wait_window "Quelda - Sample")
keys_for "$smp" Left Return
keys_for "$win" ctrl+c
expect_clipboard "#FAEBD7"   # AntiqueWhite
echo "PASS"
