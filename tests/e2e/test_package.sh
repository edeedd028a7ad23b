#!/usr/bin/env bash
# The Debian package: cpack makes it from the build folder (scripts/package does the
# same after a Release build); it holds every installed file, declares the run-time
# libraries, and the program unpacked from it answers --version and starts on a
# display with a fresh per-user folder.
source "$(dirname "$0")/lib.sh"

out="$E2E_TMP/package"
(cd "$E2E_TMP" && cpack -G DEB --config "$QUELDA_BUILD_DIR/CPackConfig.cmake" -B "$out") \
    >"$E2E_TMP/cpack.log" 2>&1 || { cat "$E2E_TMP/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$out"/*.deb 2>/dev/null | head -n1)
[ -n "$deb" ] || { cat "$E2E_TMP/cpack.log" >&2; fail "cpack made no .deb"; }
case "$(basename "$deb")" in
    quelda_1.01_*.deb) ;;
    *) fail "unexpected package name $(basename "$deb")" ;;
esac

dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|' >"$E2E_TMP/contents"
for f in /usr/bin/quelda /usr/share/quelda/webcolor.ini /usr/share/quelda/quelda.html \
    /usr/share/quelda/skin-template.bmp /usr/share/quelda/caption-template.ini \
    /usr/share/man/man1/quelda.1 /usr/share/doc/quelda/copyright \
    /usr/share/quelda/captions/{de,es,fr,ja,pt_BR,zh_CN}.ini; do
    grep -qx "$f" "$E2E_TMP/contents" || fail "the package lacks $f"
done
grep -qE '^/usr/share/applications/[^/]+\.desktop$' "$E2E_TMP/contents" ||
    fail "the package has no desktop entry"
grep -qE '^/usr/share/metainfo/[^/]+\.metainfo\.xml$' "$E2E_TMP/contents" ||
    fail "the package has no AppStream metainfo"
for size in 16 24 32 48 64 128 256; do
    grep -qx "/usr/share/icons/hicolor/${size}x${size}/apps/quelda.png" "$E2E_TMP/contents" ||
        fail "the package has no ${size}x${size} icon"
done

# dpkg-shlibdeps found the libraries the program links; the font is declared.
depends=$(dpkg-deb -f "$deb" Depends)
for p in libc6 libqt6core6 libqt6gui6 libqt6widgets6 fonts-dejavu-core; do
    echo "$depends" | grep -qE "(^|, )$p( |,|$)" || fail "Depends lacks $p: $depends"
done
[ "$(dpkg-deb -f "$deb" Version)" = "1.01" ] || fail "package version $(dpkg-deb -f "$deb" Version)"

root="$E2E_TMP/root"
dpkg -x "$deb" "$root" || fail "dpkg -x failed"
version=$("$root/usr/bin/quelda" --version 2>&1) || fail "quelda --version failed: $version"
[ "$version" = "Quelda 1.01" ] || fail "quelda --version printed '$version'"

# The unpacked program, as installed: its data folder is the per-user one.
export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config"
mkdir -p "$HOME" "$XDG_CONFIG_HOME"
start_x
(cd / && exec "$root/usr/bin/quelda" >"$E2E_TMP/quelda.log" 2>&1) &
QUELDA_PID=$!
wait_window "Quelda - Main" 10 >/dev/null
# What it writes goes to the per-user folder, nothing beside the executable.
for i in $(seq 1 "$(wait_steps 5)"); do [ -s "$XDG_CONFIG_HOME/quelda/data.ini" ] && break; sleep 0.05; done
[ -s "$XDG_CONFIG_HOME/quelda/data.ini" ] || fail "no data.ini in \$XDG_CONFIG_HOME/quelda"
[ "$(ls "$root/usr/bin")" = quelda ] || fail "files beside the executable: $(ls "$root/usr/bin")"

echo "PASS"
