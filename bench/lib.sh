# Shared by the shell benchmarks: a private Xvfb with DISPLAY exported, a temporary
# folder $tmp removed at exit (with every background job), and a median of numbers.
tmp=$(mktemp -d)
# The jobs get up to 5 s to end (Quelda saves data.ini on SIGTERM) before the folder goes.
end_jobs() {
    local pids
    pids=$(jobs -p)
    [ -n "$pids" ] || return 0
    kill $pids 2>/dev/null || true
    for _ in $(seq 1 500); do
        local p alive=0
        for p in $pids; do kill -0 "$p" 2>/dev/null && alive=1; done
        [ "$alive" = 1 ] || break
        sleep 0.01
    done
}
trap 'end_jobs; rm -rf "$tmp"' EXIT
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$tmp/display" 2>/dev/null &
for _ in $(seq 1 100); do [ -s "$tmp/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$tmp/display")"

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
