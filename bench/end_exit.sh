#!/usr/bin/env bash
# End to the end of the process: from the key press of "End" (Alt+F4 with the pointer
# over the main window) to the process's exit, for Quelda without a copy, after a copy
# with no clipboard manager, under xfce4-clipman (a real manager, which does not answer
# the hand-over request) and under the tests' stand-in manager (which does); the
# reference is a bare Qt window that quits at a key press, measured the same way in
# the same run. Also the time from the End of a copy under xfce4-clipman to a new start
# that shows its own window (the ended copy no longer holds the single-instance lock).
# Usage: bench/end_exit.sh <build folder with bench targets> [runs]
set -euo pipefail
build=${1:?build folder}
runs=${2:-9}
source "$(dirname "$0")/lib.sh"
mkdir "$tmp/app" "$tmp/runtime"
chmod 700 "$tmp/runtime"
export XDG_RUNTIME_DIR="$tmp/runtime"
cp "$build/quelda" "$build/webcolor.ini" "$tmp/app/"
minimal="$build/bench/quelda_minimal_window"
timer="$build/bench/quelda_map_timer"
standin="$build/quelda_fake_clipboard_manager"
now_ms() { echo $(($(date +%s%N) / 1000000)); }

window_of() { # title: waits for the visible window and prints its id
    local id
    for _ in $(seq 1 400); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.025
    done
    echo "no window '$1'" >&2
    exit 1
}

# Starts $3..., points at its window titled $1 and, with $2 = copy, copies the outer
# swatch's code; then presses $keys and prints the milliseconds to the process's exit.
measure() {
    local title=$1 copy=$2 win start pid X Y WIDTH HEIGHT SCREEN WINDOW; shift 2
    "$@" >>"$tmp/programs.log" 2>&1 &
    pid=$!
    win=$(window_of "$title")
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$win")"
    xdotool mousemove $((X + 45)) $((Y + 30)) && sleep 0.1
    if [ "$copy" = copy ]; then
        xdotool click 1 && sleep 0.2 && xdotool key ctrl+c && sleep 0.3
    fi
    start=$(now_ms)
    xdotool key "$keys"
    # The program is this shell's child: wait returns at its exit, without polling.
    wait "$pid" 2>/dev/null || true
    echo $(($(now_ms) - start))
}

# One kind of round: the reference and Quelda alternately, $runs times each.
rounds() { # name copy
    local name=$1 copy=$2
    for _ in $(seq 1 "$runs"); do
        keys=a measure "Quit - Main" plain "$minimal" quit >>"$tmp/$name.ref"
        keys=alt+F4 measure "Quelda - Main" "$copy" "$tmp/app/quelda" >>"$tmp/$name.ms"
    done
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
report() { # name label
    local q r
    q=$(median <"$tmp/$1.ms")
    r=$(median <"$tmp/$1.ref")
    printf '  %-34s %6s ms  (x%s the bare Qt window'"'"'s %s ms)\n' "$2:" "$q" "$(ratio "$q" "$r")" "$r"
}

rounds none plain
rounds unmanaged copy
xfce4-clipman >>"$tmp/programs.log" 2>&1 &
clipman=$!
sleep 1
rounds clipman copy
# A new start right after End: the time to its main window.
for _ in $(seq 1 "$runs"); do
    "$tmp/app/quelda" >>"$tmp/programs.log" 2>&1 &
    pid=$!
    win=$(window_of "Quelda - Main")
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$win")"
    xdotool mousemove $((X + 45)) $((Y + 30)) sleep 0.1 click 1 && sleep 0.2 && xdotool key ctrl+c && sleep 0.3
    # End, and at once a new start, timed by the X server's MapNotify of its window
    # (quelda_map_timer, from its exec): the key's time to that exec is added.
    start=$(now_ms)
    xdotool key alt+F4
    read -r ms next _ < <("$timer" exec "Quelda - Main" "$tmp/app/quelda" </dev/null 2>>"$tmp/programs.log")
    echo $(($(now_ms) - start)) >>"$tmp/restart.ms"
    wait "$pid" 2>/dev/null || true
    # Not this shell's child (the timer's): gone before the next round starts.
    kill "$next"
    while kill -0 "$next" 2>/dev/null; do sleep 0.01; done
done
stop_pids "$clipman"
"$standin" >>"$tmp/programs.log" 2>&1 &
standin_pid=$!
sleep 0.5
rounds standin copy
stop_pids "$standin_pid"

echo "End to the exit of the process, median of $runs alternating runs:"
report none "quelda, no copy"
report unmanaged "quelda, a copy, no manager"
report clipman "quelda, a copy, xfce4-clipman"
report standin "quelda, a copy, stand-in manager"
echo "  End of a copy under xfce4-clipman to a new start's window: $(median <"$tmp/restart.ms") ms"
