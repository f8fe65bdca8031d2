#!/usr/bin/env bash
# Instructions of one dialog run, ours against QColorDialog, counted by
# callgrind: construct, show, process events up to the first paint, close,
# free. Counts only inside the measured run (MeasuredRunOurs,
# MeasuredRunQt), so the warm-up run of each and the loop stay out; one
# repetition against four, so that whatever else is charged once stays out
# too.
#   bench/dialog_instructions.sh [build-dir] [dir to keep the callgrind files in]
# With a second argument the files stay for callgrind_annotate, e.g.
#   callgrind_annotate --inclusive=yes DIR/OursShowPaint.4.cg | head -60
set -euo pipefail
bench=${1:-build}/bench/dialog_bench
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

# The runs of a benchmark: the iterations of its repetitions.
iterations() {
    awk -v n="$1" '$1 == n { i += $6 } END { print i }' "$2"
}

per_run() {
    local name=$1 function=$2 one four
    one=$(run "$name" 1 "$function")
    four=$(run "$name" 4 "$function")
    local runs=$(($(iterations "$name" "$out/$name.4.cg.txt") - $(iterations "$name" "$out/$name.1.cg.txt")))
    echo $(((four - one) / runs))
}

printf '%-16s %-16s %14s %14s %8s\n' ours Qt "ours Ir" "Qt Ir" ratio
ours=$(per_run OursShowPaint '*MeasuredRunOurs*')
qt=$(per_run QtShowPaint '*MeasuredRunQt*')
awk -v o="$ours" -v q="$qt" \
    'BEGIN { printf "%-16s %-16s %14d %14d %8.3f\n", "OursShowPaint", "QtShowPaint", o, q, o / q }'
