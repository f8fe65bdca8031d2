#!/usr/bin/env bash
# Instructions of the platform benchmarks and of their Qt peers, counted by
# callgrind: repeatable whatever else the machine is doing.
#   bench/platform_instructions.sh [build-dir]
set -euo pipefail
bench=${1:-build}/bench/platform_bench
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

run() {
    local name=$1 file=$2
    shift 2
    local toggles=()
    for f in "$@"; do toggles+=("--toggle-collect=$f"); done
    valgrind --tool=callgrind --callgrind-out-file="$file" "${toggles[@]}" "$bench" \
        --benchmark_filter="^$name\$" --benchmark_min_time=0.5 "${extra[@]}" 2>/dev/null |
        sed 's/\x1b\[[0-9;]*m//g' >"$file.txt"
    callgrind_annotate "$file" | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }'
}

# Per call of the functions named: their instructions over the iterations.
per_call() {
    local name=$1 total iterations
    extra=()
    total=$(run "$name" "$out/$name.cg" "${@:2}")
    iterations=$(awk -v n="$name" '$1 == n { print $6; exit }' "$out/$name.cg.txt")
    echo $((total / iterations))
}

# Per form: one run against eleven, so that the one-time work of the first
# (the font database, the class tables) stays out.
per_form() {
    local name=$1 one eleven
    extra=(--benchmark_min_time=0.000001 --benchmark_repetitions=1)
    one=$(run "$name" "$out/$name.1.cg" "*$name*")
    extra=(--benchmark_min_time=0.000001 --benchmark_repetitions=11)
    eleven=$(run "$name" "$out/$name.11.cg" "*$name*")
    echo $(((eleven - one) / 10))
}

row() {
    awk -v a="$1" -v b="$2" -v o="$3" -v q="$4" 'BEGIN { printf "%-22s %-22s %12d %12d %8.3f\n", a, b, o, q, o / q }'
}

printf '%-22s %-22s %12s %12s %8s\n' ours Qt "ours Ir" "Qt Ir" ratio
row ReadDialogDescription QtBuildDialogWidgets "$(per_form ReadDialogDescription)" \
    "$(per_form QtBuildDialogWidgets)"
row PaintBoxRepaint QtWidgetRepaint "$(per_call PaintBoxRepaint '*RepaintBox*')" \
    "$(per_call QtWidgetRepaint '*RenderQtBar*')"
row TrackBarChain QtSliderChain "$(per_call TrackBarChain '*MoveTrackBar*')" "$(per_call QtSliderChain '*MoveSlider*')"
