#!/usr/bin/env bash
# Cost at rest: CPU time (user + system, from /proc/PID/stat) and context switches
# (voluntary + involuntary, summed over all threads) of a running program left alone
# on a private Xvfb, for a minimal Qt 6 window (the reference, measured in the same
# run), for Quelda with its short idle text, and for Quelda with a long idle text
# that scrolls (a caption.ini whose idle text is wider than the message line).
# Usage: bench/idle.sh <build folder with bench targets>
# QUELDA_IDLE_SECONDS sets the length of each measurement (default 60).
set -euo pipefail
build=${1:?build folder}
seconds=${QUELDA_IDLE_SECONDS:-60}
source "$(dirname "$0")/lib.sh"
# The reference runs in the Qt settings Quelda gives itself (a bus is left as found).
export QT_XCB_NO_MITSHM=1 QT_NO_GLIB=1
hz=$(getconf CLK_TCK)

# A fresh program folder: no data.ini (the defaults), and caption.ini only when given.
make_app() {
    rm -rf "$tmp/app"
    mkdir "$tmp/app"
    cp "$build/quelda" "$build/webcolor.ini" "$tmp/app/"
}

# CPU ticks of the whole process, and context switches of all its threads.
cpu_ticks() { awk '{sub(/^.*\) /, ""); print $12 + $13}' "/proc/$1/stat"; }
switches() {
    cat /proc/"$1"/task/*/status 2>/dev/null |
        awk '/^(voluntary|nonvoluntary)_ctxt_switches/ {n += $2} END {print n + 0}'
}

# Starts the command, waits for its window titled $1 and a settling second with the
# pointer off every window, then prints "cpu_ms switches" over $seconds seconds.
measure() {
    local title=$1; shift
    "$@" >/dev/null 2>&1 &
    local pid=$!
    local shown=
    for _ in $(seq 1 200); do
        xdotool search --onlyvisible --name "^${title}\$" >/dev/null 2>&1 && { shown=1; break; }
        sleep 0.05
    done
    [ -n "$shown" ] || { echo "idle: no window '$title' appeared" >&2; exit 1; }
    xdotool mousemove 1270 1010 2>/dev/null || true
    sleep 1
    local c0 s0 c1 s1
    c0=$(cpu_ticks "$pid"); s0=$(switches "$pid")
    sleep "$seconds"
    c1=$(cpu_ticks "$pid"); s1=$(switches "$pid")
    kill "$pid"; wait "$pid" 2>/dev/null || true
    echo $(((c1 - c0) * 1000 / hz)) $((s1 - s0))
}

# Quelda over the reference; a reference of 0 counts as 1 so that the ratio stays a
# number (an upper bound then).
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b < 1) b = 1; printf "%.2f", a / b}'; }

read -r ref_cpu ref_sw < <(measure "Minimal - Main" "$build/bench/quelda_minimal_window")

make_app
read -r short_cpu short_sw < <(measure "Quelda - Main" "$tmp/app/quelda")

make_app
printf '[TOOLTIP]\nToolTextMain11=%s\n' \
    "Quelda rests here with an idle text far wider than the message line, so it scrolls" \
    >"$tmp/app/caption.ini"
read -r long_cpu long_sw < <(measure "Quelda - Main" "$tmp/app/quelda")

echo "at rest for ${seconds} s: CPU ms (user + system), context switches (all threads)"
printf '  %-28s %6s ms %7s switches\n' "minimal Qt window:" "$ref_cpu" "$ref_sw"
printf '  %-28s %6s ms %7s switches  (ratios %s, %s; target <= 2.00)\n' \
    "quelda, short message:" "$short_cpu" "$short_sw" \
    "$(ratio "$short_cpu" "$ref_cpu")" "$(ratio "$short_sw" "$ref_sw")"
printf '  %-28s %6s ms %7s switches  (ratios %s, %s)\n' \
    "quelda, long message scrolls:" "$long_cpu" "$long_sw" \
    "$(ratio "$long_cpu" "$ref_cpu")" "$(ratio "$long_sw" "$ref_sw")"
