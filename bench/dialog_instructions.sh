#!/usr/bin/env bash
# Instructions of one dialog run, ours against QColorDialog, counted by
# callgrind: construct, show, process events up to the first paint, close,
# free; the same as a modal run (Execute, exec); and one page switch of ours
# with its repaint, round pages shown before and to a page shown for the
# first time. Counts only inside the measured runs (Measured*), so the
# warm-up run of each and the loop stay out; one repetition against four,
# so that whatever else is charged once stays out too. The page switches go
# on round the tabs from one repetition to the next: one against ten counts
# one round of the nine.
#   bench/dialog_instructions.sh [build-dir] [dir to keep the callgrind files in]
# With a second argument the files stay for callgrind_annotate, e.g.
#   callgrind_annotate --inclusive=yes DIR/OursShowPaint.4.cg | head -60
set -euo pipefail
bench=${1:-build}/bench/dialog_bench
source "$(dirname "$0")/callgrind_iterations.sh" "${2:-}"

header 16
pair OursShowPaint '*MeasuredRunOurs*' QtShowPaint '*MeasuredRunQt*'
pair OursExecute '*MeasuredExecuteOurs*' QtExecute '*MeasuredExecuteQt*'
one=$(run OursPageSwitch 1 '*MeasuredPageSwitch*')
ten=$(run OursPageSwitch 10 '*MeasuredPageSwitch*')
switches=$(($(iterations OursPageSwitch "$out/OursPageSwitch.10.cg.txt") -
    $(iterations OursPageSwitch "$out/OursPageSwitch.1.cg.txt")))
printf '%-16s %-16s %14d\n' OursPageSwitch - $(((ten - one) / switches))
# Eight first visits a repetition.
one=$(run OursFirstPageSwitch 1 '*MeasuredPageSwitch*')
four=$(run OursFirstPageSwitch 4 '*MeasuredPageSwitch*')
switches=$((8 * ($(iterations OursFirstPageSwitch "$out/OursFirstPageSwitch.4.cg.txt") -
    $(iterations OursFirstPageSwitch "$out/OursFirstPageSwitch.1.cg.txt"))))
printf '%-16s %-16s %14d\n' OursFirstSwitch - $(((four - one) / switches))
