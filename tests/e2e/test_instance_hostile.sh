#!/usr/bin/env bash
# One copy per data folder against another local user (needs root, which plays both
# users: the victim uid 65534, the attacker uid 65533; skipped otherwise). Without
# XDG_RUNTIME_DIR the attacker squats every name it can work out in the shared
# temporary folder: the lock and socket names an earlier layout used there (holding
# the lock and listening, as a copy of the victim's would), and the victim's private
# folder's name, as a folder of its own, a link to one, or a file. The victim's start
# refuses that folder with a message, runs all the same (from its cache folder), a
# second start reaches it, and the attacker hears nothing.
source "$(dirname "$0")/lib.sh"
if [ "$(id -u)" -ne 0 ] || ! command -v setpriv >/dev/null; then
    echo "SKIP: needs root and setpriv to act as two other users"
    exit 0
fi
victim=65534
attacker=65533
as() { local uid=$1; shift; setpriv --reuid="$uid" --regid="$uid" --clear-groups "$@"; }
chmod 755 "$E2E_TMP"
shared="$E2E_TMP/tmp"                 # the victim's TMPDIR, set up as /tmp is
mkdir -m 1777 "$shared"
home="$E2E_TMP/home"
mkdir "$home"
start_x
make_app
chown -R "$victim:$victim" "$APP" "$home"
key=$(printf '%s\0%s' "$victim" "$(realpath "$APP")" | sha256sum | cut -c1-24)

# Becomes the victim's program (run it in the background or in a subshell).
victim_quelda() { # log
    cd /
    exec setpriv --reuid="$victim" --regid="$victim" --clear-groups \
        env -u XDG_RUNTIME_DIR -u XDG_CACHE_HOME HOME="$home" TMPDIR="$shared" "$APP/quelda" \
        >"$1" 2>&1
}

setpriv --reuid="$attacker" --regid="$attacker" --clear-groups "$QUELDA_BUILD_DIR/quelda_instance_peer" squat \
    "$shared/quelda-$victim-$key.lock" "$shared/quelda-$victim-$key.socket" >"$E2E_TMP/squat.log" 2>&1 &
E2E_PIDS+=($!)
for _ in $(seq 1 "$(wait_steps 5)"); do grep -q ready "$E2E_TMP/squat.log" && break; sleep 0.05; done
grep -q ready "$E2E_TMP/squat.log" || fail "the squatter did not start: $(cat "$E2E_TMP/squat.log")"

private="$shared/quelda-$victim"
for plant in folder link file; do
    rm -rf "$private" "$shared/elsewhere"
    case $plant in
        folder) as "$attacker" mkdir -m 777 "$private" ;;
        link) as "$attacker" mkdir -m 777 "$shared/elsewhere" && as "$attacker" ln -s elsewhere "$private" ;;
        file) as "$attacker" touch "$private" ;;
    esac
    victim_quelda "$E2E_TMP/quelda.log" &
    QUELDA_PID=$!
    wait_window "Quelda - Main" 10 >/dev/null
    grep -q "not using $private" "$E2E_TMP/quelda.log" ||
        fail "$plant: the planted $private was not refused: $(cat "$E2E_TMP/quelda.log")"
    status=0
    (victim_quelda "$E2E_TMP/quelda-second.log") || status=$?
    [ "$status" -eq 0 ] || fail "$plant: the second start ended with status $status: $(cat "$E2E_TMP/quelda-second.log")"
    sleep 0.5
    [ "$(xdotool search --onlyvisible --name '^Quelda - Main$' | wc -l)" -eq 1 ] ||
        fail "$plant: a second main window appeared"
    kill -TERM "$QUELDA_PID"
    wait_quelda_exit
    [ ! -e "$shared/elsewhere" ] || [ -z "$(ls -A "$shared/elsewhere")" ] ||
        fail "$plant: the victim wrote into the attacker's folder: $(ls -A "$shared/elsewhere")"
done
! grep -q '^got' "$E2E_TMP/squat.log" || fail "the squatter received: $(grep '^got' "$E2E_TMP/squat.log")"
echo "PASS"
