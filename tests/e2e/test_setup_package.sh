#!/usr/bin/env bash
# scripts/setup installs what is missing for everything; `scripts/setup --package`,
# which scripts/package runs, only what building and packaging need, and scripts/package
# builds without the tests. Neither changes anything else on the system (a locale, say).
# apt-get, sudo, cmake and cpack are stand-ins here that log what they were asked.
source "$(dirname "$0")/lib.sh"
: "${QUELDA_SOURCE_DIR:?QUELDA_SOURCE_DIR must name the source folder}"

stubs="$E2E_TMP/stubs"
CALLS="$E2E_TMP/calls"
mkdir -p "$stubs"
stub() { # name, body after the log line
    printf '#!/usr/bin/env bash\necho "%s $*" >>"%s"\n%s\n' "$1" "$CALLS" "${2:-}" >"$stubs/$1"
    chmod +x "$stubs/$1"
}
# Nothing installed (unless INSTALLED=1), an ordinary user who goes through sudo.
stub dpkg-query '[ "${INSTALLED:-}" = 1 ] && echo "install ok installed"; exit 0'
stub id 'echo 1000'
stub sudo
stub apt-get
stub locale-gen
stub locale
stub cmake
stub cpack 'while [ $# -gt 0 ]; do [ "$1" = -B ] && touch "$2/quelda_1.01_amd64.deb"; shift; done'
export PATH="$stubs:$PATH"

installed() { grep -h 'apt-get install' "$CALLS" | tr ' ' '\n'; }
untouched_system() { # who: nothing was run but the package queries and installs
    ! grep -vE '^(dpkg-query|id|cmake|cpack|sudo apt-get) ' "$CALLS" ||
        fail "$1 ran more than it should (see above)"
}

# scripts/package: the build and packaging tools and the program's libraries only.
deb=$(QUELDA_BUILD_DIR="$E2E_TMP/pkg" "$QUELDA_SOURCE_DIR/scripts/package") ||
    { cat "$CALLS" >&2; fail "scripts/package failed"; }
[ "$deb" = "$E2E_TMP/pkg/package/quelda_1.01_amd64.deb" ] || fail "scripts/package printed '$deb'"
for p in cmake ninja-build g++ qt6-base-dev dpkg-dev file libqt6widgets6 fonts-dejavu-core; do
    installed | grep -qx "$p" || fail "scripts/package did not install $p"
done
for p in libgtest-dev libbenchmark-dev xvfb xdotool imagemagick openbox locales clang; do
    ! installed | grep -qx "$p" || fail "scripts/package installed the test tool $p"
done
grep -q '^cmake .*-DQUELDA_BUILD_TESTS=OFF' "$CALLS" || fail "scripts/package configured the tests"
untouched_system scripts/package

# scripts/setup: everything besides, still nothing else.
: >"$CALLS"
"$QUELDA_SOURCE_DIR/scripts/setup" >/dev/null || fail "scripts/setup failed"
for p in cmake libqt6widgets6 libgtest-dev libbenchmark-dev xvfb imagemagick locales; do
    installed | grep -qx "$p" || fail "scripts/setup did not install $p"
done
untouched_system scripts/setup

# With everything there it asks nothing; a wrong option is a usage error.
: >"$CALLS"
INSTALLED=1 "$QUELDA_SOURCE_DIR/scripts/setup" || fail "scripts/setup failed with all installed"
! grep -E '^(sudo|apt-get)' "$CALLS" || fail "scripts/setup installed with all installed"
status=0
"$QUELDA_SOURCE_DIR/scripts/setup" --bogus 2>/dev/null || status=$?
[ "$status" = 2 ] || fail "scripts/setup --bogus gave status $status"
echo "PASS"
