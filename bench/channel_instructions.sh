#!/usr/bin/env bash
# Instructions of one step on the channel pages, ours against QColorDialog,
# counted by callgrind: a hue step, a red step and a press on the hue bar.
# Counts only inside the measured step (Measured*), so the dialog's
# construction, the two steps before each loop and the loop itself stay
# out; the difference of a run of one repetition and one of four divided by
# their difference in steps leaves out whatever else is charged once.
#   bench/channel_instructions.sh [build-dir] [dir to keep the callgrind files in]
set -euo pipefail
bench=${1:-build}/bench/channel_bench
source "$(dirname "$0")/callgrind_iterations.sh" "${2:-}"

pair() {
    local ours qt
    ours=$(per_iteration "$1" "$2")
    qt=$(per_iteration "$3" "$4")
    awk -v a="$1" -v b="$3" -v o="$ours" -v q="$qt" \
        'BEGIN { printf "%-16s %-16s %12d %12d %8.3f\n", a, b, o, q, o / q }'
}

printf '%-16s %-16s %12s %12s %8s\n' ours Qt "ours Ir" "Qt Ir" ratio
pair OursHueStep '*MeasuredOursStep*' QtHueStep '*MeasuredQtStep*'
pair OursRedStep '*MeasuredOursStep*' QtRedStep '*MeasuredQtStep*'
pair OursHueBarPress '*MeasuredOursPress*' QtHueBarPress '*MeasuredQtPress*'
