# Shared by the shell benchmarks: a private Xvfb with DISPLAY exported, a temporary
# folder $tmp removed at exit (with every background job), and a median of numbers.
tmp=$(mktemp -d)
# Ends the jobs: the programs first, with up to 5 s each to end (Quelda saves
# data.ini on SIGTERM, which needs its X server), then the X server; whatever is
# still there after that is killed, so that the folder can go.
stop_pids() {
    local p i alive
    [ -n "$*" ] || return 0
    kill "$@" 2>/dev/null || true
    for i in $(seq 1 500); do
        alive=0
        for p in "$@"; do kill -0 "$p" 2>/dev/null && alive=1; done
        [ "$alive" = 1 ] || return 0
        sleep 0.01
    done
    kill -KILL "$@" 2>/dev/null || true
}
end_jobs() {
    local p programs=()
    for p in $(jobs -p); do [ "$p" = "${xvfb_pid:-}" ] || programs+=("$p"); done
    stop_pids "${programs[@]}"
    stop_pids ${xvfb_pid:-}
}
trap 'end_jobs; rm -rf "$tmp"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/xvfb.sh"
xvfb_start 1280x1024x24 "$tmp"

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
