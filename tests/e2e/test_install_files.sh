#!/usr/bin/env bash
# `cmake --install` into a temporary prefix puts every file where the desktop looks for
# it: the program, its data files, a valid menu entry and AppStream description, the
# icon at every size of the icon theme, the manual page and the licence.
source "$(dirname "$0")/lib.sh"

prefix="$E2E_TMP/prefix"
cmake --install "$QUELDA_BUILD_DIR" --prefix "$prefix" >"$E2E_TMP/install.log" 2>&1 ||
    { cat "$E2E_TMP/install.log" >&2; fail "cmake --install failed"; }

for f in bin/quelda share/quelda/webcolor.ini share/quelda/quelda.html \
    share/quelda/skin-template.bmp share/quelda/caption-template.ini \
    share/man/man1/quelda.1 share/doc/quelda/copyright \
    share/quelda/captions/{de,es,fr,ja,pt_BR,zh_CN}.ini; do
    [ -s "$prefix/$f" ] || fail "not installed: $f"
done
[ -x "$prefix/bin/quelda" ] || fail "bin/quelda is not executable"

desktop=$(ls "$prefix"/share/applications/*.desktop 2>/dev/null)
[ "$(echo "$desktop" | wc -w)" -eq 1 ] || fail "expected one desktop file, found: $desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $(basename "$desktop")"
grep -qx 'Exec=quelda' "$desktop" || fail "the desktop entry does not start quelda"
grep -qx 'Icon=quelda' "$desktop" || fail "the desktop entry does not name the quelda icon"

id=$(basename "$desktop" .desktop)
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
[ -s "$metainfo" ] || fail "no AppStream metainfo named after the desktop file ($id)"
appstreamcli validate --no-net "$metainfo" >"$E2E_TMP/appstream.log" 2>&1 ||
    { cat "$E2E_TMP/appstream.log" >&2; fail "appstreamcli rejects the metainfo"; }
grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $id.desktop"
grep -q '<release version="1.01"' "$metainfo" || fail "the metainfo has no release 1.01"
grep -q '<screenshot' "$metainfo" || fail "the metainfo has no screenshot"

for size in 16 24 32 48 64 128 256; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/quelda.png"
    [ -s "$png" ] || fail "no ${size}x${size} icon"
    file -b "$png" | grep -q "^PNG image data, $size x $size, 8-bit/color RGBA" ||
        fail "the ${size}x${size} icon is $(file -b "$png")"
    # ImageMagick decodes the whole file, so a broken image data stream fails here.
    [ "$(identify -format '%wx%h' "$png" 2>&1)" = "${size}x${size}" ] ||
        fail "the ${size}x${size} icon does not decode"
done
# Nearest-neighbour: the 64-pixel icon is the 32-pixel one with every pixel doubled.
convert "$prefix/share/icons/hicolor/32x32/apps/quelda.png" -filter point -resize 64x64 \
    "$E2E_TMP/doubled.png"
[ "$(compare -metric AE "$E2E_TMP/doubled.png" \
    "$prefix/share/icons/hicolor/64x64/apps/quelda.png" null: 2>&1)" = 0 ] ||
    fail "the 64x64 icon is not the 32x32 one scaled by two"

echo "PASS"
