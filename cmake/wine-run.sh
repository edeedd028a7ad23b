#!/bin/sh
# Runs a Windows program of the cross build under wine, headless and quiet:
#   wine-run.sh DEFAULT_PREFIX PROGRAM.exe [ARGUMENTS...]
# The wine prefix (wine's C: drive and registry) is $WINEPREFIX when set, else
# DEFAULT_PREFIX (the build folder's own); a missing one is made once, under a lock,
# since ctest starts several programs at a time. No X display is opened (the tests
# draw nothing), and wine's first start is told not to offer its .NET and HTML
# engines, which would wait for an answer.
set -eu
default_prefix=$1
shift
export WINEPREFIX="${WINEPREFIX:-$default_prefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
unset DISPLAY WAYLAND_DISPLAY
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  (
    flock 9
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      wineboot -i >/dev/null 2>&1 || true
      wineserver -w
    fi
  ) 9>"$WINEPREFIX/.quelda-first-start.lock"
fi
exec wine "$@"
