#!/usr/bin/env bash
# The command line's palette import and export without a display: every format
# written from the favourites reads back into an empty folder as the same list; a
# damaged file is refused with a message and leaves favorite.ini as it was.
source "$(dirname "$0")/lib.sh"
make_app
unset DISPLAY WAYLAND_DISPLAY
q() { "$APP/quelda" --config-dir "$E2E_TMP/$1" "${@:2}"; }
list() { # folder: "name=code" per favourite
    awk '/^\[COLOR NAME\]/{s=1;next} /^\[COLOR CODE\]/{s=2;next} /^\[/{s=0}
         s==1{sub(/^[^=]*=/,""); n[a++]=$0} s==2{sub(/^[^=]*=/,""); c[b++]=$0}
         END{for(i=0;i<a;i++) print n[i] "=" c[i]}' "$E2E_TMP/$1/favorite.ini"
}

printf 'GIMP Palette\nName: t\n#\n225  75  38\tBrick\n  0   0 255\tCafé ☕\n12 34 56\n' >"$E2E_TMP/in.gpl"
out=$(q home --import-favorites "$E2E_TMP/in.gpl") || fail "import failed: $out"
[ "$out" = "Imported 3 colours from in.gpl" ] || fail "import said: $out"
[ ! -e "$E2E_TMP/home/favorite.ini.bak" ] || fail "a .bak was made though there was no favorite.ini"
want=$(printf 'Brick=2509793\nCafé ☕=16711680\n#0C2238=3678732\n')
[ "$(list home)" = "$want" ] || fail "imported list: $(list home)"

for ext in gpl ase css json txt; do
    q home --export-favorites "$E2E_TMP/out.$ext" >/dev/null || fail "export .$ext failed"
    q "re-$ext" --import-favorites "$E2E_TMP/out.$ext" >/dev/null || fail "import .$ext failed"
    got=$(list "re-$ext")
    if [ "$ext" = css ]; then
        want_css=$(printf 'Brick=2509793\nCafé-☕=16711680\n0C2238=3678732\n')
        [ "$got" = "$want_css" ] || fail ".css round trip: $got"
    else
        [ "$got" = "$want" ] || fail ".$ext round trip: $got"
    fi
done

# A stylesheet: its custom properties' colours, then the others by selector and property.
cat >"$E2E_TMP/site.css" <<'CSS'
:root { --brand: oklch(62.8% 0.2577 29.23); --gap: 4px; }
a:hover { color: rgb(0 0 255 / 50%); background: var(--brand); }
CSS
out=$(q css --import-favorites "$E2E_TMP/site.css") || fail "stylesheet import failed: $out"
[ "$out" = "Imported 2 colours from site.css" ] || fail "stylesheet import said: $out"
[ "$(list css)" = "$(printf 'brand=255\na:hover color=16711680')" ] || fail "stylesheet: $(list css)"

# A damaged file: refused, status 1, favorite.ini byte for byte as it was.
cp "$E2E_TMP/home/favorite.ini" "$E2E_TMP/kept.ini"
printf 'GIMP Palette\n255 0\tRed\n' >"$E2E_TMP/bad.gpl"
status=0
q home --import-favorites "$E2E_TMP/bad.gpl" 2>"$E2E_TMP/err" || status=$?
[ "$status" = 1 ] || fail "the damaged file was not refused (status $status)"
grep -q "Line 2" "$E2E_TMP/err" || fail "the refusal does not name the line: $(cat "$E2E_TMP/err")"
cmp -s "$E2E_TMP/home/favorite.ini" "$E2E_TMP/kept.ini" || fail "a refused import changed favorite.ini"
status=0
q home --export-favorites "$E2E_TMP/noext" 2>/dev/null || status=$?
[ "$status" = 1 ] && [ ! -e "$E2E_TMP/noext" ] || fail "an export without extension was written"
echo "PASS"
