#!/usr/bin/env bash
# Opening the options dialog: from the F4 key press to the dialog's MapNotify, with
# the main window's start-up (exec to MapNotify) measured in the same run beside it.
# Both are read from X events by quelda_map_timer on a private Xvfb.
# Usage: bench/options_open.sh <build folder with bench targets> [runs]
set -euo pipefail
build=${1:?build folder}
runs=${2:-21}
timer="$build/bench/quelda_map_timer"
[ -x "$timer" ] || { echo "options_open: $timer not built (libxcb-xtest0-dev missing?)"; exit 0; }
source "$(dirname "$0")/lib.sh"
mkdir "$tmp/app"
cp "$build/quelda" "$build/webcolor.ini" "$tmp/app/"
gone() { # waits until no visible window has the title $1
    while xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; do sleep 0.02; done
}

starts=(); opens=()
for i in $(seq 1 "$runs"); do
    read -r ms pid < <("$timer" exec "Quelda - Main" "$tmp/app/quelda")
    starts+=("$ms")
    sleep 0.3
    # Keys reach the window under the pointer (no window manager).
    eval "$(xdotool getwindowgeometry --shell "$(xdotool search --onlyvisible --name '^Quelda - Main$' | head -n1)")"
    xdotool mousemove --sync $((X + 60)) $((Y + 140))
    sleep 0.1
    opens+=("$("$timer" key "Quelda - Option" ffc1)")   # ffc1: F4
    sleep 0.2
    xdotool key Escape
    gone "Quelda - Option"
    kill "$pid"; wait "$pid" 2>/dev/null || true
done
ms=$(printf '%s\n' "${starts[@]}" | median)
mo=$(printf '%s\n' "${opens[@]}" | median)
echo "options dialog, median of $runs runs (X events):"
echo "  main window start-up (exec to MapNotify): ${ms} ms"
echo "  options dialog (F4 to MapNotify):          ${mo} ms  ($(awk -v a="$mo" -v b="$ms" 'BEGIN {printf "%.2f", a / b}') x the start-up, target < 50 ms)"
