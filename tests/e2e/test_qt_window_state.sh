#!/usr/bin/env bash
# The Qt layer's X11 window-state test on a real X server with a window manager:
# mapped windows stay out of the task bar and pager, and are above exactly when
# topmost, through every show, hide and topmost change; what a pointer move paints
# is on the screen when the move has been handled, and stays through an exposure; a
# drag's screen reads show everything drawn before them, and reads at rest ask the
# server; an early compositing question answers one test within a second.
source "$(dirname "$0")/lib.sh"
start_x
start_wm
E2E_WAIT_SCALE=$E2E_WAIT_SCALE QT_QPA_PLATFORM=xcb "$QUELDA_BUILD_DIR/tests/platform/qt/quelda_platform_qt_x11_test" >"$E2E_TMP/state.log" 2>&1 ||
    { cat "$E2E_TMP/state.log" >&2; fail "window-state test failed"; }
grep -q '\[  PASSED  \] 4 tests' "$E2E_TMP/state.log" || { cat "$E2E_TMP/state.log" >&2; fail "the test did not run"; }
echo "PASS"
