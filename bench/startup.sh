#!/usr/bin/env bash
# Start-up time until the main window is mapped, for Quelda and for a minimal Qt 6
# frameless window of the same size, measured alternately in one run on a private
# Xvfb; then Quelda's resident memory after start-up.
# Usage: bench/startup.sh <build folder with bench targets> [runs]
set -euo pipefail
build=${1:?build folder}
runs=${2:-15}
src=$(cd "$(dirname "$0")/.." && pwd)
source "$(dirname "$0")/lib.sh"
mkdir "$tmp/app"
cp "$build/quelda" "$build/webcolor.ini" "$tmp/app/"

now_ms() { date +%s%3N; }
# Milliseconds from exec to a visible window titled $1.
time_start() {
    local title=$1; shift
    local t0 t1 pid
    t0=$(now_ms)
    "$@" >/dev/null 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --name "^${title}\$" >/dev/null 2>&1; do :; done
    t1=$(now_ms)
    echo $((t1 - t0)) "$pid"
}

q=(); m=(); rss=()
for i in $(seq 1 "$runs"); do
    read -r ms pid < <(time_start "Minimal - Main" "$build/bench/quelda_minimal_window")
    m+=("$ms"); kill "$pid"; wait "$pid" 2>/dev/null || true
    rm -f "$tmp/app/data.ini" "$tmp/app/key.ini"
    read -r ms pid < <(time_start "Quelda - Main" "$tmp/app/quelda")
    q+=("$ms")
    if [ "$i" -eq "$runs" ]; then
        sleep 1
        rss+=("$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")")
    fi
    kill "$pid"; wait "$pid" 2>/dev/null || true
done
mq=$(printf '%s\n' "${q[@]}" | median)
mm=$(printf '%s\n' "${m[@]}" | median)
echo "start-up to mapped window, median of $runs runs:"
echo "  minimal Qt window: ${mm} ms"
echo "  quelda:            ${mq} ms  (ratio $(awk -v a="$mq" -v b="$mm" 'BEGIN {printf "%.2f", a / b}'), target <= 1.50)"
echo "  quelda resident memory after start-up: $((rss[0] / 1024)) MiB (${rss[0]} KiB, target <= 40 MiB)"
