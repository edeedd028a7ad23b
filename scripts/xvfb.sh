# A private Xvfb for scripts/screenshot, scripts/bench, the shell benchmarks
# (bench/lib.sh) and the end-to-end tests (tests/e2e/lib.sh). Sourced, not run:
#
#   xvfb_start SIZE DIR          the lowest free display number (Xvfb -displayfd),
#                                waiting up to 5 s for the server to name it
#   xvfb_start SIZE DIR STEPS    a random display number, up to 8 tries, each waiting
#                                up to STEPS x 0.05 s for the server to answer;
#                                returns 1 when none did
#
# SIZE is the one screen, WIDTHxHEIGHTxDEPTH; the server's messages go to DIR/xvfb.log.
# Exports DISPLAY, and sets xvfb_pid to the server's process as soon as it is started
# (so that a trap can end it); ending it is the caller's.

xvfb_start() {
    local size=$1 dir=$2 steps=${3:-} n
    if [ -z "$steps" ]; then
        Xvfb -displayfd 5 -screen 0 "$size" -nolisten tcp 5>"$dir/display" 2>"$dir/xvfb.log" &
        xvfb_pid=$!
        for _ in $(seq 1 100); do [ -s "$dir/display" ] && break; sleep 0.05; done
        export DISPLAY=":$(head -n1 "$dir/display")"
        return 0
    fi
    # Many tests start and stop servers at once. The lowest free display number (what
    # -displayfd picks) is the one a server just ending still cleans up after, which
    # can take the new server's socket away; so each test picks a random number out of
    # a wide range, and the server must answer before it is used.
    for _ in 1 2 3 4 5 6 7 8; do
        n=$((200 + RANDOM % 3000))
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        Xvfb ":$n" -screen 0 "$size" -nolisten tcp 2>"$dir/xvfb.log" &
        xvfb_pid=$!
        export DISPLAY=":$n"
        for _ in $(seq 1 "$steps"); do
            xdpyinfo >/dev/null 2>&1 && return 0
            kill -0 "$xvfb_pid" 2>/dev/null || break  # the number was taken after all
            sleep 0.05
        done
        kill "$xvfb_pid" 2>/dev/null || true
    done
    return 1
}
