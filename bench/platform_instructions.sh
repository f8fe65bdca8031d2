#!/usr/bin/env bash
# Instructions per run of each platform benchmark and of its Qt peer, counted
# by callgrind. One run against eleven gives the cost of ten steady runs, so
# the first run's one-time work (the font database, class tables) stays out.
#   bench/platform_instructions.sh [build-dir]
set -euo pipefail
bench=${1:-build}/bench/platform_bench
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

count() {
    local name=$1 runs=$2
    valgrind --tool=callgrind --callgrind-out-file="$out/$name.$runs.cg" --toggle-collect="*$name*" \
        "$bench" --benchmark_filter="^$name\$" --benchmark_min_time=0.000001 \
        --benchmark_repetitions="$runs" >/dev/null 2>&1
    callgrind_annotate "$out/$name.$runs.cg" | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }'
}

per_run() { echo $(( ($(count "$1" 11) - $(count "$1" 1)) / 10 )); }

pair() {
    local ours qt
    ours=$(per_run "$1")
    qt=$(per_run "$2")
    awk -v a="$1" -v b="$2" -v o="$ours" -v q="$qt" \
        'BEGIN { printf "%-22s %-22s %12d %12d %8.3f\n", a, b, o, q, o / q }'
}

printf '%-22s %-22s %12s %12s %8s\n' ours Qt "ours Ir" "Qt Ir" ratio
pair ReadDialogDescription QtBuildDialogWidgets
pair PaintBoxRepaint QtWidgetRepaint
