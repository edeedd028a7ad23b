# Two monitors side by side for the end-to-end tests: a real Xorg server with the dummy
# video driver (Xvfb has no RandR monitors), one 2560 x 1024 screen split by
# `xrandr --setmonitor` into LEFT (0..1279) and RIGHT (1280..2559). Qt sees two screens;
# QT_SCREEN_SCALE_FACTORS gives each its own factor. Source after lib.sh.

# Starts the server and exports DISPLAY; the monitors are set before it returns.
start_xorg_two_monitors() {
    local conf="$E2E_TMP/xorg.conf" attempt i pid n
    cat >"$conf" <<'CONF'
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 65536
EndSection
Section "Monitor"
    Identifier "monitor"
    HorizSync 5.0 - 1000.0
    VertRefresh 5.0 - 200.0
    Modeline "2560x1024" 200.0 2560 2600 2640 2700 1024 1030 1035 1040
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Modes "2560x1024"
        Virtual 2560 1024
    EndSubSection
EndSection
Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "AutoEnableDevices" "false"
    Option "DontVTSwitch" "true"
EndSection
CONF
    mkdir -p "$E2E_TMP/xorg.d"
    for attempt in 1 2 3 4 5 6 7 8; do
        n=$((200 + RANDOM % 3000))
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        Xorg ":$n" -noreset -nolisten tcp -config "$conf" -configdir "$E2E_TMP/xorg.d" \
            -logfile "$E2E_TMP/xorg.log" >"$E2E_TMP/xorg.out" 2>&1 &
        pid=$!
        E2E_PIDS+=("$pid")
        export DISPLAY=":$n"
        for i in $(seq 1 "$(wait_steps 10)"); do
            if xdpyinfo >/dev/null 2>&1; then
                unset WAYLAND_DISPLAY
                xrandr --setmonitor LEFT 1280/338x1024/271+0+0 DUMMY0 >/dev/null &&
                    xrandr --setmonitor RIGHT 1280/338x1024/271+1280+0 none >/dev/null ||
                    fail "xrandr could not set the monitors"
                return 0
            fi
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.05
        done
        kill "$pid" 2>/dev/null || true
    done
    # The temporary folder goes with the test: its log is shown here.
    tail -n 20 "$E2E_TMP/xorg.out" "$E2E_TMP/xorg.log" >&2 2>/dev/null || true
    fail "Xorg with the dummy driver did not start as user $(id -un) (a user other than" \
        "root needs the right to run it: Xorg.wrap, /etc/X11/Xwrapper.config)"
}
