#!/usr/bin/env bash
# Opening the options dialog: from the F4 key press to the dialog's MapNotify, with
# the main window's start-up (exec to MapNotify) measured in the same run beside it,
# without caption.ini and with caption-template.ini as caption.ini (every text of the
# dialog then comes from the file). Both are read from X events by quelda_map_timer on
# a private Xvfb.
# Usage: bench/options_open.sh <build folder with bench targets> [runs]
set -euo pipefail
build=${1:?build folder}
runs=${2:-21}
timer="$build/bench/quelda_map_timer"
[ -x "$timer" ] || { echo "options_open: $timer not built (libxcb-xtest0-dev missing?)"; exit 0; }
source "$(dirname "$0")/lib.sh"
mkdir "$tmp/app" "$tmp/translated"
cp "$build/quelda" "$build/webcolor.ini" "$tmp/app/"
cp "$build/quelda" "$build/webcolor.ini" "$tmp/translated/"
cp "$build/caption-template.ini" "$tmp/translated/caption.ini"
gone() { # waits until no visible window has the title $1
    while xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; do sleep 0.02; done
}

# One series of runs of the program in folder $1; sets starts and opens.
series() {
    local i ms pid
    starts=(); opens=()
    for i in $(seq 1 "$runs"); do
        read -r ms pid _ < <("$timer" exec "Quelda - Main" "$1/quelda")  # ms, pid, CPU ms
        starts+=("$ms")
        sleep 0.3
        # Keys reach the window under the pointer (no window manager).
        eval "$(xdotool getwindowgeometry --shell "$(xdotool search --onlyvisible --name '^Quelda - Main$' | head -n1)")"
        # --sync waits for a motion, which never comes when the pointer is there already
        # (the window opens where the last run left it).
        xdotool mousemove 0 0
        xdotool mousemove --sync $((X + 60)) $((Y + 140))
        sleep 0.1
        opens+=("$("$timer" key "Quelda - Option" ffc1)")   # ffc1: F4
        sleep 0.2
        xdotool key Escape
        gone "Quelda - Option"
        kill "$pid"; wait "$pid" 2>/dev/null || true
    done
}
series "$tmp/app"
ms=$(printf '%s\n' "${starts[@]}" | median)
mo=$(printf '%s\n' "${opens[@]}" | median)
series "$tmp/translated"
mt=$(printf '%s\n' "${opens[@]}" | median)
echo "options dialog, median of $runs runs (X events):"
echo "  main window start-up (exec to MapNotify): ${ms} ms"
echo "  options dialog (F4 to MapNotify):          ${mo} ms  ($(awk -v a="$mo" -v b="$ms" 'BEGIN {printf "%.2f", a / b}') x the start-up, target < 50 ms)"
echo "  the same with caption-template.ini:        ${mt} ms  ($(awk -v a="$mt" -v b="$mo" 'BEGIN {printf "%.2f", a / b}') x without caption.ini)"
