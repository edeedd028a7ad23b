#!/usr/bin/env bash
# Start-up time from exec to the MapNotify of the main window, for Quelda (a first
# start: no data.ini or key.ini), a bare Qt frameless window of the same size, and the
# same Qt window with one text label in the program's font, measured alternately in
# one run on a private Xvfb; then each one's resident (RSS) and proportional (PSS)
# memory 1 s after the window appeared. Besides the medians, the median of each
# round's own ratio (runs next to each other share the machine's state of the moment)
# and the CPU time each program had used when its window was mapped.
# Usage: bench/startup.sh <build folder with bench targets> [runs] [nobus|bus] [same|plain]
#   nobus (default): no D-Bus session bus, as on a CI machine;
#   bus: a private dbus-daemon --session, as on a desktop;
#   same (default): the reference windows run in the Qt settings Quelda gives itself;
#   plain: they run in Qt's defaults, as any Qt program would.
set -euo pipefail
build=${1:?build folder}
runs=${2:-31}
bus=${3:-nobus}
refs=${4:-same}
source "$(dirname "$0")/lib.sh"
mkdir "$tmp/app"
cp "$build/quelda" "$build/webcolor.ini" "$tmp/app/"
timer="$build/bench/quelda_map_timer"
minimal="$build/bench/quelda_minimal_window"

unset DBUS_SESSION_BUS_ADDRESS
export XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
if [ "$bus" = bus ]; then
    dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$tmp/bus" 4>"$tmp/bus.pid"
    trap 'kill "$(cat "$tmp/bus.pid")" 2>/dev/null || true; end_jobs; rm -rf "$tmp"' EXIT
    export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$tmp/bus")
fi
# Every program in the Qt settings Quelda gives itself (no MIT-SHM, Qt's own event
# dispatcher, no D-Bus autolaunch without a bus): the references differ only in code.
# With "plain" the references keep Qt's defaults; Quelda sets its own at start.
if [ "$refs" = same ]; then
    export QT_XCB_NO_MITSHM=1 QT_NO_GLIB=1
    [ "$bus" = bus ] || export DBUS_SESSION_BUS_ADDRESS=disabled:
fi

# Starts $2... and appends the ms to the MapNotify of the window titled $1 to the file
# $tmp/<name>.ms, and on the first runs RSS and PSS (KiB) after 1 s to <name>.mem.
# Every run ends the program before the next one starts.
measure() {
    local name=$1 title=$2 ms pid cpu; shift 2
    read -r ms pid cpu < <("$timer" exec "$title" "$@" </dev/null 2>>"$tmp/$name.log") ||
        { echo "no window from $name" >&2; exit 1; }
    echo "$ms" >>"$tmp/$name.ms"
    echo "$cpu" >>"$tmp/$name.cpu"
    if [ "$run" -le 5 ]; then
        sleep 1
        awk '/^Rss:/ {r = $2} /^Pss:/ {p = $2} END {print r, p}' "/proc/$pid/smaps_rollup" \
            >>"$tmp/$name.mem"
    fi
    kill "$pid"
    while kill -0 "$pid" 2>/dev/null; do sleep 0.01; done
}

for run in $(seq 1 "$runs"); do
    rm -f "$tmp/app/data.ini" "$tmp/app/key.ini"
    measure quelda "Quelda - Main" "$tmp/app/quelda"
    measure minimal "Minimal - Main" "$minimal"
    measure label "Label - Main" "$minimal" label
done

med() { median <"$tmp/$1.ms"; }
cpu() { median <"$tmp/$1.cpu"; }
# The median over the rounds of quelda's time divided by $1's in the same round.
paired() { paste "$tmp/quelda.$2" "$tmp/$1.$2" | awk '{print $1 / $2}' | median; }
mem() { awk -v c="$2" '{print $c}' "$tmp/$1.mem" | median; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
mq=$(med quelda); mm=$(med minimal); ml=$(med label)
echo "start-up, exec to MapNotify, median of $runs alternating runs ($bus, references in" \
    "$([ "$refs" = same ] && echo "Quelda's Qt settings" || echo "Qt's defaults")):"
echo "  bare Qt window:       ${mm} ms"
echo "  Qt window with label: ${ml} ms  (x$(ratio "$ml" "$mm") the bare window)"
echo "  quelda, first start:  ${mq} ms  (x$(ratio "$mq" "$mm") the bare window," \
    "x$(ratio "$mq" "$ml") the label window, target <= 1.05)"
printf '  per-round ratio to the label window: median x%.2f\n' "$(paired label ms)"
echo "CPU time used by the map, median (all threads):"
echo "  bare $(cpu minimal) ms, label $(cpu label) ms, quelda $(cpu quelda) ms" \
    "(x$(ratio "$(cpu quelda)" "$(cpu label)") the label window;" \
    "per round x$(printf '%.2f' "$(paired label cpu)"))"
echo "memory 1 s after the window appeared, median of $((runs < 5 ? runs : 5)) runs (KiB):"
for n in minimal label quelda; do
    printf '  %-8s RSS %6s (x%s)  PSS %6s (x%s)\n' "$n" \
        "$(mem $n 1)" "$(ratio "$(mem $n 1)" "$(mem minimal 1)")" \
        "$(mem $n 2)" "$(ratio "$(mem $n 2)" "$(mem minimal 2)")"
done
echo "  (target: quelda RSS <= 1.25 x the bare window's)"
