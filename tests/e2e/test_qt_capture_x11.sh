#!/usr/bin/env bash
# The Qt layer's screen reads on a real X server: the direct read (through its own
# connection) equals Qt's grab inside a window, across the screen's edges and corners,
# and is black off the screen.
source "$(dirname "$0")/lib.sh"
start_x
QT_QPA_PLATFORM=xcb "$QUELDA_BUILD_DIR/tests/platform/qt/quelda_platform_qt_test" \
    --gtest_filter='QtCaptureX11.*' >"$E2E_TMP/capture.log" 2>&1 ||
    { cat "$E2E_TMP/capture.log" >&2; fail "capture test failed"; }
grep -q '\[  PASSED  \] 1 test' "$E2E_TMP/capture.log" || { cat "$E2E_TMP/capture.log" >&2; fail "the test did not run"; }
echo "PASS"
