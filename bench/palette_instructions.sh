#!/usr/bin/env bash
# Instructions per press and per paint of the Internet grid and of
# QColorDialog's basic-colour well, counted by callgrind inside the measured
# steps only: repeatable whatever else the machine is doing.
#   bench/palette_instructions.sh [build-dir]
set -euo pipefail
bench=${1:-build}/bench/palette_bench
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# per_call BENCHMARK FUNCTION: instructions in FUNCTION over the iterations.
per_call() {
    local name=$1 function=$2 total iterations
    valgrind --tool=callgrind --callgrind-out-file="$out/$name.cg" --toggle-collect="$function" \
        "$bench" --benchmark_filter="^$name\$" --benchmark_min_time=0.2 2>/dev/null |
        sed 's/\x1b\[[0-9;]*m//g' >"$out/$name.txt"
    total=$(callgrind_annotate "$out/$name.cg" | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }')
    iterations=$(awk -v n="$name" '$1 == n { print $6; exit }' "$out/$name.txt")
    echo $((total / iterations))
}

row() {
    awk -v a="$1" -v b="$2" -v o="$3" -v q="$4" \
        'BEGIN { printf "%-16s %-16s %12d %12d %8.3f\n", a, b, o, q, o / q }'
}

printf '%-16s %-16s %12s %12s %8s\n' ours Qt "ours Ir" "Qt Ir" ratio
row OursGridPress QtWellClick "$(per_call OursGridPress '*PressOurGrid*')" \
    "$(per_call QtWellClick '*ClickQtWell*')"
row OursGridPaint QtWellPaint "$(per_call OursGridPaint '*PaintOurGrid*')" \
    "$(per_call QtWellPaint '*PaintQtWell*')"
