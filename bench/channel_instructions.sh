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
if [ $# -ge 2 ]; then
    out=$2
    mkdir -p "$out"
else
    out=$(mktemp -d)
    trap 'rm -rf "$out"' EXIT
fi

# run BENCHMARK REPETITIONS FUNCTION: total instructions in FUNCTION; the
# benchmark's table goes beside the callgrind file.
run() {
    local name=$1 reps=$2 function=$3 file=$out/$1.$2.cg
    valgrind --tool=callgrind --callgrind-out-file="$file" --toggle-collect="$function" \
        "$bench" --benchmark_filter="^$name\$" --benchmark_min_time=0.000001 \
        --benchmark_repetitions="$reps" 2>/dev/null |
        sed 's/\x1b\[[0-9;]*m//g' >"$file.txt"
    callgrind_annotate "$file" | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }'
}

# The steps of a benchmark: the iterations of its repetitions.
iterations() {
    awk -v n="$1" '$1 == n { i += $6 } END { print i }' "$2"
}

per_step() {
    local name=$1 function=$2 one four
    one=$(run "$name" 1 "$function")
    four=$(run "$name" 4 "$function")
    local steps=$(($(iterations "$name" "$out/$name.4.cg.txt") - $(iterations "$name" "$out/$name.1.cg.txt")))
    echo $(((four - one) / steps))
}

pair() {
    local ours qt
    ours=$(per_step "$1" "$2")
    qt=$(per_step "$3" "$4")
    awk -v a="$1" -v b="$3" -v o="$ours" -v q="$qt" \
        'BEGIN { printf "%-16s %-16s %12d %12d %8.3f\n", a, b, o, q, o / q }'
}

printf '%-16s %-16s %12s %12s %8s\n' ours Qt "ours Ir" "Qt Ir" ratio
pair OursHueStep '*MeasuredOursStep*' QtHueStep '*MeasuredQtStep*'
pair OursRedStep '*MeasuredOursStep*' QtRedStep '*MeasuredQtStep*'
pair OursHueBarPress '*MeasuredOursPress*' QtHueBarPress '*MeasuredQtPress*'
