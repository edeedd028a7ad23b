#!/usr/bin/env bash
# The command line's colour commands: `quelda --convert -` over 1,000,000 random codes
# (hex, rgb(), hsl(), oklch() mixed) into each form, as codes per second beside `cat`
# of the same input; and the start-up of --convert and --contrast (one code) against
# --version and against the GUI's start to its window's MapNotify, medians of 21 runs.
# Usage: bench/convert.sh <build folder with bench targets>
set -euo pipefail
build=${1:?build folder}
source "$(dirname "$0")/lib.sh"
mkdir "$tmp/app"
cp "$build/quelda" "$build/webcolor.ini" "$tmp/app/"
app="$tmp/app/quelda"
export XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

count=1000000
awk -v n="$count" 'BEGIN { srand(25); for (i = 0; i < n; i++) {
    r = int(rand() * 256); g = int(rand() * 256); b = int(rand() * 256); k = i % 4
    if (k == 0) printf "#%02x%02x%02x\n", r, g, b
    else if (k == 1) printf "rgb(%d %d %d)\n", r, g, b
    else if (k == 2) printf "hsl(%.1f %.1f%% %.1f%%)\n", rand() * 360, rand() * 100, rand() * 100
    else printf "oklch(%.1f%% %.3f %.1f)\n", rand() * 100, rand() * 0.3, rand() * 360 } }' >"$tmp/codes"

now() { date +%s.%N; }
seconds() { # command... : wall seconds of one run, output to /dev/null
    local t0 t1
    t0=$(now)
    "$@" <"$tmp/codes" >/dev/null 2>&1 || true
    t1=$(now)
    awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.4f", b - a }'
}
tcat=$(seconds cat)
echo "--convert - over $count codes (cat of the same input: $tcat s):"
for form in dec hex name hex-lower rgb hsl hwb oklch; do
    t=$(seconds "$app" --convert - --format "$form")
    awk -v f="$form" -v t="$t" -v c="$tcat" -v n="$count" \
        'BEGIN { printf "  %-9s %8.3f s  %10.0f codes/s  (x%.0f the time of cat)\n", f, t, n / t, t / c }'
done
t=$(seconds "$app" --convert -)
awk -v t="$t" -v c="$tcat" -v n="$count" \
    'BEGIN { printf "  all forms %8.3f s  %10.0f codes/s  (x%.0f the time of cat)\n", t, n / t, t / c }'

runs=21
ms() { # command... : median ms of $runs starts
    local i t0 t1
    for i in $(seq 1 "$runs"); do
        t0=$(now)
        "$@" >/dev/null 2>&1 </dev/null || true
        t1=$(now)
        awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.3f\n", (b - a) * 1000 }'
    done | median
}
mv=$(ms env -u DISPLAY "$app" --version)
mc=$(ms env -u DISPLAY "$app" --convert '#e14b26')
mk=$(ms env -u DISPLAY "$app" --contrast '#e14b26' white)
echo "start-up to exit, median of $runs runs, without a display:"
echo "  --version             ${mv} ms"
awk -v a="$mc" -v b="$mv" 'BEGIN { printf "  --convert one code    %s ms  (x%.2f --version)\n", a, a / b }'
awk -v a="$mk" -v b="$mv" 'BEGIN { printf "  --contrast two codes  %s ms  (x%.2f --version)\n", a, a / b }'
timer="$build/bench/quelda_map_timer"
if [ -x "$timer" ]; then
    for i in $(seq 1 "$runs"); do
        rm -f "$tmp/app/data.ini" "$tmp/app/key.ini"
        read -r m pid _ < <("$timer" exec "Quelda - Main" "$app" </dev/null 2>/dev/null) || continue
        echo "$m"
        kill "$pid"
        while kill -0 "$pid" 2>/dev/null; do sleep 0.01; done
    done | median >"$tmp/gui.ms"
    mg=$(cat "$tmp/gui.ms")
    awk -v a="$mc" -v g="$mg" 'BEGIN { printf "  GUI start to MapNotify %s ms  (--convert takes x%.2f of it)\n", g, a / g }'
fi
