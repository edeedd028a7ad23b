#!/usr/bin/env bash
# The colour commands of the command line, with no display at all: --convert in one
# form and in every form, codes from standard input, an unreadable code named on the
# error stream while the others are still printed (status 1), usage errors (status 2),
# and --contrast; none of them writes a file beside the program.
source "$(dirname "$0")/lib.sh"
make_app

run_headless() { # out-file err-file args... (standard input passed on)
    local out=$1 err=$2; shift 2
    (unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM; cd / && exec "$APP/quelda" "$@") \
        >"$out" 2>"$err"
}
listing() { (cd "$APP" && ls -A); }
before=$(listing)

# One form per code, several forms.
for row in "hex|#E14B26" "hex-lower|#e14b26" "rgb|rgb(225 75 38)" "hsl|hsl(12 76% 51.6%)" \
    "hwb|hwb(12 14.9% 11.8%)" "oklch|oklch(61.8% 0.193 34.7)" "dec|(225,75,38)" "NAME|#E14B26"; do
    form=${row%%|*}
    want=${row#*|}
    status=0
    run_headless "$E2E_TMP/out" "$E2E_TMP/err" --convert 'oklch(61.8% 0.193 34.7)' --format "$form" || status=$?
    [ "$status" -eq 0 ] || fail "--format $form ended with status $status: $(cat "$E2E_TMP/err")"
    [ "$(cat "$E2E_TMP/out")" = "$want" ] || fail "--format $form printed '$(cat "$E2E_TMP/out")', expected '$want'"
done
# The web colour name comes from webcolor.ini.
run_headless "$E2E_TMP/out" "$E2E_TMP/err" --convert '#6495ed' --format name
[ "$(cat "$E2E_TMP/out")" = CornflowerBlue ] || fail "--format name printed '$(cat "$E2E_TMP/out")'"

# Every form: a block of "word<TAB>code" lines per code.
run_headless "$E2E_TMP/out" "$E2E_TMP/err" --convert grey
printf 'dec\t(128,128,128)\nhex\t#808080\nname\tGray\nhex-lower\t#808080\nrgb\trgb(128 128 128)\nhsl\thsl(0 0%% 50%%)\nhwb\thwb(0 50%% 50%%)\noklch\toklch(60%% 0 0)\n\n' \
    >"$E2E_TMP/want"
cmp -s "$E2E_TMP/out" "$E2E_TMP/want" || fail "every form of grey: $(cat -A "$E2E_TMP/out")"

# Standard input beside arguments; a bad code is named, the rest still printed.
printf 'red\r\n\nnot-a-colour\nhsl(120 100%% 25%%)' >"$E2E_TMP/in"
status=0
run_headless "$E2E_TMP/out" "$E2E_TMP/err" --convert '#00f' - 'oklch(70% 0.4 30)' --format hex \
    <"$E2E_TMP/in" || status=$?
[ "$status" -eq 1 ] || fail "a bad code ended with status $status"
printf '#0000FF\n#FF0000\n#008000\n#FF5843\n' >"$E2E_TMP/want"
cmp -s "$E2E_TMP/out" "$E2E_TMP/want" || fail "with a bad code printed: $(cat "$E2E_TMP/out")"
grep -q '"not-a-colour" is not a colour code' "$E2E_TMP/err" || fail "the bad code was not named: $(cat "$E2E_TMP/err")"
grep -q 'oklch(70% 0.4 30)".*brought into gamut' "$E2E_TMP/err" || fail "no note of the gamut mapping: $(cat "$E2E_TMP/err")"

# A large input through one process.
awk 'BEGIN { for (i = 0; i < 20000; i++) printf "rgb(%d %d %d)\n", i % 256, (i * 7) % 256, (i * 13) % 256 }' >"$E2E_TMP/many"
run_headless "$E2E_TMP/out" "$E2E_TMP/err" --convert - --format oklch <"$E2E_TMP/many"
[ "$(wc -l <"$E2E_TMP/out")" -eq 20000 ] || fail "20000 codes gave $(wc -l <"$E2E_TMP/out") lines"

# --contrast: both measures on one line.
run_headless "$E2E_TMP/out" "$E2E_TMP/err" --contrast '#767676' white
[ "$(cat "$E2E_TMP/out")" = "Contrast 4.54:1, normal text AA, large text AAA, APCA Lc 71.6" ] ||
    fail "--contrast printed '$(cat "$E2E_TMP/out")'"
status=0
run_headless "$E2E_TMP/out" "$E2E_TMP/err" --contrast '#767676' nocolour || status=$?
[ "$status" -eq 1 ] || fail "--contrast with a bad colour ended with status $status"
grep -q '"nocolour"' "$E2E_TMP/err" || fail "--contrast did not name the bad colour"

# Usage errors.
for bad in "--convert" "--convert red --format purple" "--format hex" "--contrast red" \
    "--contrast red blue green" "--convert red --contrast red blue"; do
    status=0
    # shellcheck disable=SC2086  # $bad is a list of words on purpose
    run_headless "$E2E_TMP/out" "$E2E_TMP/err" $bad || status=$?
    [ "$status" -eq 2 ] || fail "'$bad' ended with status $status, expected 2"
    [ ! -s "$E2E_TMP/out" ] || fail "'$bad' printed on the output stream"
done
run_headless "$E2E_TMP/out" "$E2E_TMP/err" --help
for option in --convert --format --contrast; do
    grep -q -- "$option" "$E2E_TMP/out" || fail "--help does not mention $option"
done

[ "$(listing)" = "$before" ] || fail "files written beside the executable: $(listing)"
echo "PASS"
