# Shared helpers of the end-to-end tests: a private Xvfb server, a private copy of
# the program with its data files, and small xdotool/xclip wrappers.
# Each test sources this file, calls e2e_start, and the trap cleans up.
set -euo pipefail

: "${QUELDA_BUILD_DIR:?QUELDA_BUILD_DIR must name the build folder}"
E2E_TMP=$(mktemp -d /tmp/quelda-e2e.XXXXXX)
# The program keeps its single-instance lock and socket in the runtime folder: a
# private one, removed with everything else, so that a program killed with its server
# leaves nothing behind in /tmp.
export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
APP="$E2E_TMP/app"
E2E_PIDS=()
QUELDA_PID=
xvfb_pid=
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"

# The waits below are limits for an idle machine; a busy one gets longer ones:
# 1 + (load average per core), at most 4 times (2 cores with a load of 6 wait 4 times
# as long), and no single wait beyond 90 s (the test's own time-out is 120 s). An idle
# machine fails a broken test after the plain limit. E2E_WAIT_SCALE set by the caller
# wins.
if [ -z "${E2E_WAIT_SCALE:-}" ]; then
    E2E_WAIT_SCALE=$(awk -v cores="$(nproc 2>/dev/null || echo 1)" \
        '{ s = 1 + $1 / (cores > 0 ? cores : 1); printf "%.2f", (s > 4 ? 4 : s) }' \
        /proc/loadavg 2>/dev/null || echo 1)
fi
# The number of 0.05 s steps of a wait of $1 seconds, scaled.
wait_steps() {
    awk -v s="$1" -v f="$E2E_WAIT_SCALE" 'BEGIN {
        t = s * f; if (t > 90) t = 90; if (t < s) t = s
        n = int(t * 20 + 0.5); print (n < 1 ? 1 : n) }'
}

e2e_cleanup() {
    local status=$? p
    if [ -n "$QUELDA_PID" ]; then kill "$QUELDA_PID" 2>/dev/null || true; fi
    # A server still starting is not among E2E_PIDS yet.
    for p in "${E2E_PIDS[@]}" $xvfb_pid; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    # A sanitizer build of the program reports memory and undefined-behaviour faults
    # on its error stream: any such report fails the test.
    if grep -q -E 'AddressSanitizer|runtime error:|LeakSanitizer' "$E2E_TMP"/quelda*.log 2>/dev/null; then
        echo "FAIL: the program reported a fault:" >&2
        grep -h -A20 -E 'AddressSanitizer|runtime error:|LeakSanitizer' "$E2E_TMP"/quelda*.log >&2
        status=1
    fi
    rm -rf "$E2E_TMP"
    exit "$status"
}
trap e2e_cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if [ -n "${DISPLAY:-}" ]; then
        import -window root "$E2E_TMP/fail.png" 2>/dev/null &&
            cp "$E2E_TMP/fail.png" "/tmp/quelda-e2e-fail-$(basename "$0" .sh).png" 2>/dev/null || true
    fi
    exit 1
}

# Starts a private Xvfb (by default 1280 x 1024, 24 bits) and exports DISPLAY.
start_x() {
    local size=${1:-1280x1024x24}
    xvfb_start "$size" "$E2E_TMP" "$(wait_steps 5)" || fail "Xvfb did not start"
    E2E_PIDS+=("$xvfb_pid")
    unset WAYLAND_DISPLAY
}

# Starts a helper program on the display (window manager, compositor, tray host).
# A loaded machine with many servers can refuse a client's first connection now and
# then (the server answers the next one): a program that ended at once because it could
# not open the display is started again.
cannot_connect() { # log file
    grep -q -E 'could not connect to display|unable to open X server|cannot open display' "$1"
}

start_bg() {
    local log="$E2E_TMP/$(basename "$1").log" attempt pid i
    for attempt in 1 2 3; do
        "$@" >"$log" 2>&1 &
        pid=$!
        E2E_PIDS+=("$pid")
        for i in $(seq 1 10); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.05
        done
        kill -0 "$pid" 2>/dev/null && return 0
        cannot_connect "$log" || return 0
    done
}

# A private copy of the program folder: the executable and its data files.
make_app() {
    mkdir -p "$APP"
    cp "$QUELDA_BUILD_DIR/quelda" "$APP/"
    local f
    for f in webcolor.ini quelda.html skin-template.bmp; do
        [ -e "$QUELDA_BUILD_DIR/$f" ] && cp "$QUELDA_BUILD_DIR/$f" "$APP/"
    done
    return 0
}

start_quelda() {
    local attempt i
    for attempt in 1 2 3; do
        (cd / && exec "$APP/quelda" >"$E2E_TMP/quelda.log" 2>&1) &
        QUELDA_PID=$!
        for i in $(seq 1 10); do
            kill -0 "$QUELDA_PID" 2>/dev/null || break
            sleep 0.05
        done
        kill -0 "$QUELDA_PID" 2>/dev/null && return 0
        cannot_connect "$E2E_TMP/quelda.log" || return 0
        wait "$QUELDA_PID" 2>/dev/null || true
    done
}

# Waits until the program has ended; fails after $1 seconds (default 10, scaled).
wait_quelda_exit() {
    local limit=${1:-10} i
    for i in $(seq 1 "$(wait_steps "$limit")"); do
        if ! kill -0 "$QUELDA_PID" 2>/dev/null; then
            wait "$QUELDA_PID" 2>/dev/null || true
            QUELDA_PID=
            return 0
        fi
        sleep 0.05
    done
    fail "the program did not end"
}

# Prints the id of the visible window with exactly this title; waits up to $2 s
# (default 20, scaled).
wait_window() {
    local title=$1 limit=${2:-20} i id
    for i in $(seq 1 "$(wait_steps "$limit")"); do
        id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n1 || true)
        if [ -n "$id" ]; then echo "$id"; return 0; fi
        sleep 0.05
    done
    fail "no visible window titled '$title'"
}

# Like wait_no_window, but returns 1 instead of failing.
wait_no_window_quietly() {
    local title=$1 limit=${2:-5} i
    for i in $(seq 1 "$(wait_steps "$limit")"); do
        [ -z "$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null || true)" ] && return 0
        sleep 0.05
    done
    return 1
}

# True when no visible window has this title (waits up to $2 s, scaled, for it to go).
wait_no_window() {
    local title=$1 limit=${2:-5} i
    for i in $(seq 1 "$(wait_steps "$limit")"); do
        if [ -z "$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null || true)" ]; then
            return 0
        fi
        sleep 0.05
    done
    fail "window '$title' is still visible"
}

# Moves the pointer to screen (x, y) and waits until it is there. `mousemove --sync`
# alone waits for a motion that never comes when the pointer is there already.
pointer_to() {
    local X Y SCREEN WINDOW
    eval "$(xdotool getmouselocation --shell 2>/dev/null)"
    [ "${X:-}" = "$1" ] && [ "${Y:-}" = "$2" ] && return 0
    xdotool mousemove --sync "$1" "$2"
}

# Sets X, Y, WIDTH, HEIGHT of a window (screen pixels).
geometry() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
}

# Clicks button $4 (default 1) at client point ($2, $3) of window $1.
click_at() {
    local win=$1 x=$2 y=$3 button=${4:-1}
    geometry "$win"
    pointer_to $((X + x)) $((Y + y))
    sleep 0.1
    xdotool click "$button"
    sleep 0.2
}

# Double-clicks the left button at client point ($2, $3) of window $1.
double_click_at() {
    geometry "$1"
    pointer_to $((X + $2)) $((Y + $3))
    sleep 0.1
    xdotool click --repeat 2 --delay 80 1
    sleep 0.3
}

# Presses keys with the pointer over window $1 (no window manager: focus follows it).
keys_on() {
    local win=$1; shift
    geometry "$win"
    pointer_to $((X + WIDTH / 2)) $((Y + HEIGHT - 2))
    sleep 0.1
    xdotool key --clearmodifiers "$@"
    sleep 0.3
}

clipboard() { xclip -o -selection clipboard 2>/dev/null || true; }

# Waits until the clipboard holds $1.
expect_clipboard() {
    local want=$1 i got
    for i in $(seq 1 "$(wait_steps 3)"); do
        got=$(clipboard)
        [ "$got" = "$want" ] && return 0
        sleep 0.05
    done
    fail "clipboard holds '$got', expected '$want'"
}

ini_value() { # file section key
    awk -v s="[$2]" -v k="$3" '
        /^\[/ { insec = (tolower($0) == tolower(s)); next }
        insec { i = index($0, "="); if (i > 0 && tolower(substr($0, 1, i - 1)) == tolower(k)) { print substr($0, i + 1); exit } }' "$1"
}

# Drags with the left button from client point ($2, $3) of window $1 by ($4, $5)
# screen pixels, in small steps as a hand would.
drag_by() {
    local win=$1 x=$2 y=$3 dx=$4 dy=$5 steps=${6:-8} i
    geometry "$win"
    local sx=$((X + x)) sy=$((Y + y))
    pointer_to "$sx" "$sy"
    sleep 0.1
    xdotool mousedown 1
    sleep 0.1
    for i in $(seq 1 "$steps"); do
        pointer_to $((sx + dx * i / steps)) $((sy + dy * i / steps))
        sleep 0.03
    done
    sleep 0.1
    xdotool mouseup 1
    sleep 0.3
}

# Starts openbox and waits until it manages the screen (it has set
# _NET_SUPPORTING_WM_CHECK on the root window): a window mapped before that is adopted
# later, not placed and managed as a new one.
start_wm() {
    start_bg openbox --sm-disable
    local i
    for i in $(seq 1 "$(wait_steps 10)"); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.05
    done
    fail "openbox did not take the screen"
}

# Under a window manager: waits until it manages the window (it has set
# _NET_FRAME_EXTENTS) and the window has stopped moving, so that a click lands where
# the geometry says.
wait_managed() {
    local win=$1 i last= now
    for i in $(seq 1 "$(wait_steps 5)"); do
        xprop -id "$win" _NET_FRAME_EXTENTS 2>/dev/null | grep -q = && break
        sleep 0.05
    done
    for i in $(seq 1 "$(wait_steps 5)"); do
        now=$(xdotool getwindowgeometry "$win" 2>/dev/null | tr '\n' ' ')
        [ -n "$last" ] && [ "$now" = "$last" ] && return 0
        last=$now
        sleep 0.1
    done
}

# Clicks the main window's Minimum button ($1: the window); fails unless the window
# leaves the screen.
press_minimum() {
    click_at "$1" 5 146               # the minimum button's lower-left triangle
    wait_no_window_quietly "Quelda - Main" || fail "window 'Quelda - Main' is still visible after Minimum"
}

# Drags the dropper of the Others window $1 onto screen point ($3, $4) and expects
# Ctrl + C on the main window $2 to copy $5. $6: the Others window's scale (the dropper
# lies at logical (30, 42)).
pick_with_dropper() {
    local oth=$1 win=$2 sx=$3 sy=$4 want=$5 scale=${6:-1}
    local dx=$((30 * scale)) dy=$((42 * scale))
    geometry "$oth"
    drag_by "$oth" "$dx" "$dy" $((sx - X - dx)) $((sy - Y - dy)) 12
    keys_on "$win" ctrl+c
    expect_clipboard "$want"
}

# Lets the program create its data files, then ends it, so a test can edit data.ini
# before the real start.
first_run_and_end() {
    start_quelda
    wait_window "Quelda - Main" >/dev/null
    # SIGTERM ends the program as "End" does; unlike a click on the close button it
    # cannot miss while a window manager is still placing the new window.
    kill -TERM "$QUELDA_PID"
    wait_quelda_exit 10
}

set_ini() { # file key value (section GENERAL)
    if grep -q "^$2=" "$1"; then sed -i "s|^$2=.*|$2=$3|" "$1"; else echo "$2=$3" >>"$1"; fi
}
