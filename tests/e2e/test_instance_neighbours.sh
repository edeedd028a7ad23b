#!/usr/bin/env bash
# One copy per data folder against the same user's odd leftovers and a copy or peer
# that misbehaves: a folder left at the socket's name, or a runtime folder whose path
# is too long for a socket address, still let a second start reach the running copy;
# a second start against a stopped copy ends with status 1 and says that the copy
# seems stuck; a peer that holds connections open by the hundred neither takes the
# program's descriptors (it still saves its files) nor keeps it from serving.
source "$(dirname "$0")/lib.sh"
start_x
make_app
key=$(printf '%s\0%s' "$(id -u)" "$(realpath "$APP")" | sha256sum | cut -c1-24)

# Starts the program and expects a second start to end with status 0 and no second window.
second_start_reaches_it() { # what
    start_quelda
    wait_window "Quelda - Main" >/dev/null
    local status=0
    (cd / && exec timeout 10 "$APP/quelda") >"$E2E_TMP/quelda-second.log" 2>&1 || status=$?
    [ "$status" -eq 0 ] || fail "$1: the second start ended with status $status: $(cat "$E2E_TMP/quelda-second.log")"
    sleep 0.5
    [ "$(xdotool search --onlyvisible --name '^Quelda - Main$' | wc -l)" -eq 1 ] ||
        fail "$1: a second main window appeared"
    kill -TERM "$QUELDA_PID"
    wait_quelda_exit
}

# A folder (not empty) at the socket's name, where this and the earlier layout keep it.
runtime=$XDG_RUNTIME_DIR
mkdir -p -m 700 "$runtime/quelda"
for stale in "$runtime/quelda/$key.socket" "$runtime/quelda-$key.socket"; do
    mkdir -p "$stale/inside"
done
second_start_reaches_it "a folder at the socket's name"

# A runtime folder whose socket path would be longer than sun_path (108 bytes).
XDG_RUNTIME_DIR="$runtime/$(printf 'r%.0s' $(seq 1 110))"
mkdir -m 700 "$XDG_RUNTIME_DIR"
second_start_reaches_it "a runtime folder with a long path"
XDG_RUNTIME_DIR=$runtime

# A stopped copy: every second start ends, with status 1 and a message.
start_quelda
wait_window "Quelda - Main" >/dev/null
kill -STOP "$QUELDA_PID"
for try in 1 2 3 4; do
    status=0
    (cd / && exec timeout 10 "$APP/quelda") >"$E2E_TMP/quelda-stuck.log" 2>&1 || status=$?
    [ "$status" -eq 1 ] || { kill -CONT "$QUELDA_PID"; fail "start $try against a stopped copy ended with status $status"; }
    grep -q "seems stuck" "$E2E_TMP/quelda-stuck.log" ||
        { kill -CONT "$QUELDA_PID"; fail "start $try against a stopped copy said: $(cat "$E2E_TMP/quelda-stuck.log")"; }
done
kill -CONT "$QUELDA_PID"
kill -TERM "$QUELDA_PID"
wait_quelda_exit

# A peer that opens connections up to the program's descriptor limit and holds them.
(ulimit -n 1024 && cd / && exec "$APP/quelda" >"$E2E_TMP/quelda.log" 2>&1) &
QUELDA_PID=$!
wait_window "Quelda - Main" >/dev/null
socket=$(find "$XDG_RUNTIME_DIR" -type s -name "*$key.socket")
[ -n "$socket" ] || fail "no socket of the running copy in $XDG_RUNTIME_DIR"
"$QUELDA_BUILD_DIR/quelda_instance_peer" flood "$socket" 1100 3 \
    >"$E2E_TMP/flood.log" 2>&1 &
flood=$!
E2E_PIDS+=("$flood")
for _ in $(seq 1 "$(wait_steps 10)"); do grep -q held "$E2E_TMP/flood.log" && break; sleep 0.05; done
grep -q held "$E2E_TMP/flood.log" || fail "the flood did not start: $(cat "$E2E_TMP/flood.log")"
descriptors=$(ls "/proc/$QUELDA_PID/fd" | wc -l)
[ "$descriptors" -lt 100 ] || fail "with the peer's connections held, the program has $descriptors descriptors open"
rm -f "$APP/data.ini"
kill -TERM "$QUELDA_PID"
wait_quelda_exit
[ -s "$APP/data.ini" ] || fail "with the peer's connections held, the program did not save data.ini"
kill "$flood"
echo "PASS"
