#!/usr/bin/env bash
# From a pointer move to the changed pixels on the screen, read from outside by
# quelda_latency on a private Xvfb: a dropper move of the Others window (the
# magnifier's centre), a drag in the HSB window's graph (the saturation knob strip),
# and beside them, in the same run, a minimal X client that repaints from the
# pointer position on every motion (the floor); then the same dropper move at
# QT_SCALE_FACTOR=2 (a capture of device pixels, the magnifier enlarged 2 x 2 on the
# screen) after another scale-1 one, each in a program of its own. The floor and the
# dropper take turns, in batches, so that both see the machine in the same states;
# their figures are over all their moves, with the median of each turn's own ratio. A
# bare Qt window that paints on every move of a drag takes its turn too: what Qt itself
# adds to the floor. Then the dropper move to the changed swatch with 5 x 5 averaging
# against one pixel, and a nudge by an arrow key (key press to the changed magnifier)
# against a mouse move of the same one pixel. Then the HSB drag with the contrast
# read-out on and off, in turns, in fresh programs.
# Usage: bench/latency.sh <build folder with bench targets> [moves]
set -euo pipefail
build=${1:?build folder}
moves=${2:-400}
turns=5
probe="$build/bench/quelda_latency"
[ -x "$probe" ] || { echo "latency: $probe not built (libxcb-xtest0-dev missing?)"; exit 0; }
source "$(dirname "$0")/lib.sh"
mkdir "$tmp/app"
cp "$build/quelda" "$build/webcolor.ini" "$tmp/app/"
window() { # waits for a visible window titled $1 and sets id, X, Y, WIDTH, HEIGHT
    id=""
    for _ in $(seq 1 100); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1) && [ -n "$id" ] && break
        sleep 0.05
    done
    [ -n "$id" ] || { echo "latency: no window $1"; exit 1; }
    eval "$(xdotool getwindowgeometry --shell "$id")"
}
key_on_main() { # a key to the main window, focused first (a click elsewhere moves the focus)
    window "Quelda - Main"
    xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT - 2))
    xdotool windowfocus --sync "$id"
    sleep 0.1
    xdotool key "$1"
    sleep 0.3
}
(cd "$tmp/app" && exec ./quelda) &
app=$!
window "Quelda - Main"
sleep 0.3

# The Qt reference: a bare Qt window that paints a rectangle on every move of a drag,
# in the program's Qt settings (no MIT-SHM, Qt's own event dispatcher).
QT_XCB_NO_MITSHM=1 QT_NO_GLIB=1 "$build/bench/quelda_minimal_window" follow >/dev/null 2>&1 &
window "Follow - Main"
qt_floor=("$probe" drag $((X + 10)) $((Y + 10)) $((X + 5)) $((Y + 5)) 4 4 \
    $((X + 60)) $((Y + 60)) $((X + 68)) $((Y + 60)))

key_on_main o
window "Quelda - Option"
# Dropper at (30, 42); the magnifier's centre block at (78, 52); between two stripes.
# During a drag the program keeps the screen 16 pixels around its last read: the moves
# of 8 pixels read from that, the sweep's moves of 24 pixels each read the screen anew.
dropper=("$probe" drag $((X + 30)) $((Y + 42)) $((X + 78)) $((Y + 52)) 2 2 740 650 748 650)
sweep=("$probe" drag $((X + 30)) $((Y + 42)) $((X + 78)) $((Y + 52)) 2 2 740 650 764 650)
f_lost=0 d_lost=0 q_lost=0 w_lost=0
for turn in $(seq 1 "$turns"); do
    read -r med _ lost < <(QUELDA_LATENCY_SAMPLES="$tmp/floor.ms" "$probe" floor $((moves / turns)))
    echo "$med" >>"$tmp/floor.turns"; f_lost=$((f_lost + lost))
    read -r med _ lost < <(QUELDA_LATENCY_SAMPLES="$tmp/dropper.ms" "${dropper[@]}" $((moves / turns)))
    echo "$med" >>"$tmp/dropper.turns"; d_lost=$((d_lost + lost))
    read -r med _ lost < <(QUELDA_LATENCY_SAMPLES="$tmp/qt.ms" "${qt_floor[@]}" $((moves / turns)))
    echo "$med" >>"$tmp/qt.turns"; q_lost=$((q_lost + lost))
    read -r med _ lost < <(QUELDA_LATENCY_SAMPLES="$tmp/sweep.ms" "${sweep[@]}" $((moves / turns)))
    echo "$med" >>"$tmp/sweep.turns"; w_lost=$((w_lost + lost))
done
p90() { sort -n | awk '{a[NR]=$1} END {i = int(NR * 0.9); if (i < 1) i = 1; print a[i]}'; }
ms3() { awk '{printf "%.3f", $1}'; }
f_med=$(median <"$tmp/floor.ms" | ms3); f_p90=$(p90 <"$tmp/floor.ms" | ms3)
d_med=$(median <"$tmp/dropper.ms" | ms3); d_p90=$(p90 <"$tmp/dropper.ms" | ms3)
q_med=$(median <"$tmp/qt.ms" | ms3); q_p90=$(p90 <"$tmp/qt.ms" | ms3)
w_med=$(median <"$tmp/sweep.ms" | ms3); w_p90=$(p90 <"$tmp/sweep.ms" | ms3)
d_turns=$(paste "$tmp/dropper.turns" "$tmp/floor.turns" | awk '{print $1 / $2}' | median)
q_turns=$(paste "$tmp/qt.turns" "$tmp/floor.turns" | awk '{print $1 / $2}' | median)
w_turns=$(paste "$tmp/sweep.turns" "$tmp/floor.turns" | awk '{print $1 / $2}' | median)

key_on_main h
window "Quelda - HSB"
side=$((WIDTH - 50))
# A press in the graph, then moves across it; the saturation knob strip changes.
read -r h_med h_p90 h_lost < <("$probe" drag $((X + 30)) $((Y + 48)) $((X + 7)) $((Y + HEIGHT - 15)) \
    $((side + 7)) 7 $((X + 20)) $((Y + 40)) $((X + 10 + side * 2 / 3)) $((Y + 40)) "$moves")

# The same HSB drag in fresh programs (each in its own folder) with the contrast
# read-out on (the default: every drag step puts the contrast of the colour under the
# pointer on the message line) and off (boolContrast=0: the values, as before), in
# turns. Prints "median p90 lost" over all moves of that setting.
hsb_drag_with_readout() { # $1: -1 on, 0 off; $2: turn number
    local dir="$tmp/readout$1.$2"
    kill "$app" 2>/dev/null && wait "$app" 2>/dev/null || true
    rm -rf "$dir" && mkdir "$dir"
    cp "$tmp/app/quelda" "$tmp/app/webcolor.ini" "$tmp/app/data.ini" "$dir/"
    # No tool window open at the start (the program before left the HSB window open).
    sed -i -e '/^boolContrast=/d' -e 's/^intVis=.*/intVis=0/' "$dir/data.ini"
    echo "boolContrast=$1" >>"$dir/data.ini"
    (cd "$dir" && exec ./quelda >/dev/null 2>&1) &
    app=$!
    window "Quelda - Main"
    sleep 0.3
    key_on_main h
    window "Quelda - HSB"
    side=$((WIDTH - 50))
    QUELDA_LATENCY_SAMPLES="$tmp/readout$1.ms" "$probe" drag $((X + 30)) $((Y + 48)) $((X + 7)) \
        $((Y + HEIGHT - 15)) $((side + 7)) 7 $((X + 20)) $((Y + 40)) $((X + 10 + side * 2 / 3)) \
        $((Y + 40)) $((moves / 2)) >/dev/null
}
for turn in 1 2; do
    hsb_drag_with_readout 0 "$turn"
    hsb_drag_with_readout -1 "$turn"
done
ro_on_med=$(median <"$tmp/readout-1.ms" | ms3); ro_on_p90=$(p90 <"$tmp/readout-1.ms" | ms3)
ro_off_med=$(median <"$tmp/readout0.ms" | ms3); ro_off_p90=$(p90 <"$tmp/readout0.ms" | ms3)

# The dropper move at scale $1 in a fresh program (its own folder): the dropper at
# logical (30, 42), the magnifier's centre block at logical (78, 52), 2 x 2 logical
# pixels; the pointer moves between two stripes as above. Prints the probe's line.
dropper_at_scale() {
    local f=$1
    kill "$app" 2>/dev/null && wait "$app" 2>/dev/null || true
    rm -rf "$tmp/app$f" && mkdir "$tmp/app$f"
    cp "$tmp/app/quelda" "$tmp/app/webcolor.ini" "$tmp/app$f/"
    (cd "$tmp/app$f" && QT_SCALE_FACTOR=$f exec ./quelda >/dev/null 2>&1) &
    app=$!
    window "Quelda - Main"
    sleep 0.3
    key_on_main o
    window "Quelda - Option"
    "$probe" drag $((X + 30 * f)) $((Y + 42 * f)) $((X + 78 * f)) $((Y + 52 * f)) $((2 * f)) \
        $((2 * f)) 740 650 748 650 "$moves"
}
# Not in a subshell: the programs stay jobs of this shell (ended at exit).
dropper_at_scale 1 >"$tmp/scale1"
dropper_at_scale 2 >"$tmp/scale2"
read -r s1_med s1_p90 s1_lost <"$tmp/scale1"
read -r s2_med s2_p90 s2_lost <"$tmp/scale2"

# A fresh program whose dropper averages `$1` x `$1` pixels (intPickSize, written
# into the data.ini its first start made), with its Others window open.
program_with_area() {
    local side=$1
    kill "$app" 2>/dev/null && wait "$app" 2>/dev/null || true
    rm -rf "$tmp/area$side" && mkdir "$tmp/area$side"
    cp "$tmp/app/quelda" "$tmp/app/webcolor.ini" "$tmp/area$side/"
    (cd "$tmp/area$side" && exec ./quelda >/dev/null 2>&1) &
    app=$!
    window "Quelda - Main"
    kill -TERM "$app" && wait "$app" 2>/dev/null || true
    echo "intPickSize=$side" >>"$tmp/area$side/data.ini"
    (cd "$tmp/area$side" && exec ./quelda >/dev/null 2>&1) &
    app=$!
    window "Quelda - Main"
    sleep 0.3
    key_on_main o
    window "Quelda - Option"
}
# The dropper move between two stripes, watched at the swatch (logical (20, 70)): the
# colour a release takes, which with 5 x 5 averaging is the mean of the area.
# Alternating turns of one pixel and 5 x 5 in two programs would not share one
# machine state as well as one program's turns; each size runs in a program of its
# own, one pixel first and last, and the ratio is taken against their mean.
swatch_move() {
    "$probe" drag $((X + 30)) $((Y + 42)) $((X + 20)) $((Y + 70)) 2 2 740 650 748 650 "$moves"
}
program_with_area 1
swatch_move >"$tmp/area1a.out"
program_with_area 5
swatch_move >"$tmp/area5.out"
program_with_area 1
swatch_move >"$tmp/area1b.out"
read -r a1_med a1_p90 a1_lost <"$tmp/area1a.out"
read -r a5_med a5_p90 a5_lost <"$tmp/area5.out"
read -r b1_med b1_p90 b1_lost <"$tmp/area1b.out"
a1_mean=$(awk -v a="$a1_med" -v b="$b1_med" 'BEGIN {printf "%.3f", (a + b) / 2}')

# A nudge (an arrow key with the button held) against a mouse move of the same one
# pixel, watched at the magnifier's centre block: A is the last pixel of a stripe, so
# each step changes it. Turns of keys and moves alternate in the same program.
for turn in $(seq 1 "$turns"); do
    read -r med _ lost < <(QUELDA_LATENCY_SAMPLES="$tmp/nudge.ms" "$probe" nudge $((X + 30)) $((Y + 42)) \
        $((X + 78)) $((Y + 52)) 2 2 747 650 key $((moves / turns)))
    echo "$med" >>"$tmp/nudge.turns"
    read -r med _ lost < <(QUELDA_LATENCY_SAMPLES="$tmp/step.ms" "$probe" nudge $((X + 30)) $((Y + 42)) \
        $((X + 78)) $((Y + 52)) 2 2 747 650 move $((moves / turns)))
    echo "$med" >>"$tmp/step.turns"
done
n_med=$(median <"$tmp/nudge.ms" | ms3); n_p90=$(p90 <"$tmp/nudge.ms" | ms3)
m_med=$(median <"$tmp/step.ms" | ms3); m_p90=$(p90 <"$tmp/step.ms" | ms3)
n_turns=$(paste "$tmp/nudge.turns" "$tmp/step.turns" | awk '{print $1 / $2}' | median)

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
echo "pointer move to changed pixels, $moves moves each (median / p90, ms; lost moves):"
echo "  floor client (repaints on every motion): $f_med / $f_p90  ($f_lost)"
echo "  dropper move (Others magnifier):         $d_med / $d_p90  ($d_lost)  $(ratio "$d_med" "$f_med") x the floor, target <= 0.55 ms and <= 2 x"
printf '    each turn against the floor of its turn: median x%.2f\n' "$d_turns"
echo "  dropper sweep (every move reads anew):   $w_med / $w_p90  ($w_lost)  $(ratio "$w_med" "$f_med") x the floor"
printf '    each turn against the floor of its turn: median x%.2f\n' "$w_turns"
echo "  bare Qt window painting on each move:    $q_med / $q_p90  ($q_lost)  $(ratio "$q_med" "$f_med") x the floor (reference)"
printf '    each turn against the floor of its turn: median x%.2f\n' "$q_turns"
echo "  HSB graph drag (saturation knob):        $h_med / $h_p90  ($h_lost)  $(ratio "$h_med" "$f_med") x the floor, target <= 0.5 ms"
echo "HSB graph drag by contrast read-out, in turns (median / p90, ms):"
echo "  read-out off (boolContrast=0):           $ro_off_med / $ro_off_p90"
echo "  read-out on (the default):               $ro_on_med / $ro_on_p90  $(ratio "$ro_on_med" "$ro_off_med") x off, target: no measurable difference"
echo "dropper move by scale, one after the other (median / p90, ms; lost moves):"
echo "  scale 1:                                 $s1_med / $s1_p90  ($s1_lost)"
echo "  scale 2 (QT_SCALE_FACTOR=2):             $s2_med / $s2_p90  ($s2_lost)  $(ratio "$s2_med" "$s1_med") x scale 1, target <= 1.5 x"
echo "dropper move to the changed swatch by area, one program each (median / p90, ms; lost moves):"
echo "  one pixel (before / after):              $a1_med / $a1_p90 ($a1_lost), $b1_med / $b1_p90 ($b1_lost)"
echo "  mean of 5 x 5 pixels:                    $a5_med / $a5_p90  ($a5_lost)  $(ratio "$a5_med" "$a1_mean") x one pixel"
echo "nudge by an arrow key against a one-pixel mouse move, to the changed magnifier (median / p90, ms):"
echo "  mouse move of one pixel:                 $m_med / $m_p90"
echo "  arrow key (warps the pointer):           $n_med / $n_p90  $(ratio "$n_med" "$m_med") x the move"
printf '    each turn against the move of its turn: median x%.2f\n' "$n_turns"
