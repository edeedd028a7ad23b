#!/usr/bin/env bash
# A first start creates data.ini and key.ini with their defaults and maps the
# main window at (100, 100), 120 x 150.
source "$(dirname "$0")/lib.sh"
start_x
make_app
start_quelda
win=$(wait_window "Quelda - Main")
geometry "$win"
[ "$X,$Y,$WIDTH,$HEIGHT" = "100,100,120,150" ] || fail "main window at $X,$Y size ${WIDTH}x$HEIGHT"

cat >"$E2E_TMP/data.expected" <<'INI'
[GENERAL]
OuterColor=0
InnerColor=16777215
Focus=0
ToolWait=3
boolTrans=0
boolFade=-1
intTrans=153
boolFront=0
Snap=10
BAtt=0
boolSafe=0
ToolScrl=300
SmplScrl=150
FvrtScrl=150
WayMainText=1
WaySampleText=2
BWithoutSharp=0
strComplement00=<FONT%SPACE%COLOR="
strComplement01="></FONT>
strComplement10=<TABLE%SPACE%BGCOLOR="
strComplement11=">%RETURN%</TABLE>
strComplement20=<BODY%SPACE%BGCOLOR="
strComplement21=">%RETURN%</BODY>
strBoth=%SPACE%
WayHeader=0
MainX=1500
MainY=1500
HSBW=110
boolHSBW=0
intVis=0
INI
cat >"$E2E_TMP/key.expected" <<'INI'
[GENERAL]
KeyCode0=67
Shift0=2
Action0=0
KeyCode1=115
Shift1=4
Action1=12
KeyCode2=72
Shift2=0
Action2=7
KeyCode3=83
Shift3=0
Action3=8
KeyCode4=70
Shift4=0
Action4=9
KeyCode5=79
Shift5=0
Action5=10
KeyCode6=115
Shift6=0
Action6=13
KeyCode7=90
Shift7=2
Action7=23
boolKey=-1
KeyMax=7
INI
cmp -s "$APP/data.ini" "$E2E_TMP/data.expected" || { diff "$E2E_TMP/data.expected" "$APP/data.ini" >&2; fail "data.ini differs"; }
cmp -s "$APP/key.ini" "$E2E_TMP/key.expected" || { diff "$E2E_TMP/key.expected" "$APP/key.ini" >&2; fail "key.ini differs"; }
# No tool window is open at a first start.
for t in "Quelda - HSB" "Quelda - Sample" "Quelda - Favorite" "Quelda - Option"; do
    [ -z "$(xdotool search --onlyvisible --name "^$t\$" 2>/dev/null || true)" ] || fail "$t is open"
done
echo "PASS"
