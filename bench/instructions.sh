#!/usr/bin/env bash
# Instructions per call of each colour function and of its peer, counted
# by callgrind: repeatable whatever else the machine is doing. Counts only
# inside the named functions, so loop and setup costs stay out.
#   bench/instructions.sh [build-dir]
set -euo pipefail
bench=${1:-build}/bench/colors_bench
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# per_call BENCHMARK CALLS_PER_ITERATION FUNCTION...
per_call() {
    local name=$1 calls=$2
    shift 2
    local toggles=()
    for f in "$@"; do toggles+=("--toggle-collect=$f"); done
    valgrind --tool=callgrind --callgrind-out-file="$out/$name.cg" "${toggles[@]}" \
        "$bench" --benchmark_filter="^$name\$" --benchmark_min_time=0.000001 2>/dev/null \
        | sed 's/\x1b\[[0-9;]*m//g' >"$out/$name.txt" 2>/dev/null
    local total iterations
    total=$(callgrind_annotate "$out/$name.cg" | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }')
    iterations=$(awk -v n="$name" '$1 == n { print $6; exit }' "$out/$name.txt")
    awk -v t="$total" -v i="$iterations" -v c="$calls" 'BEGIN { printf "%.1f", t / (i * c) }'
}

pair() {
    local ours qt
    ours=$(per_call "$1" "$2" "$3")
    qt=$(per_call "$4" "$2" "${@:5}")
    awk -v a="$1" -v b="$4" -v o="$ours" -v q="$qt" \
        'BEGIN { printf "%-18s %-18s %10.1f %10.1f %8.3f\n", a, b, o, q, o / q }'
}

printf '%-18s %-18s %10s %10s %8s\n' ours peer "ours Ir" "peer Ir" ratio
pair ColorToHSB 16777216 'Colors::ColorToHSB*' QtGetHsvF 'QColor::getHsvF*' 'QColor::fromRgb*'
pair ColorToHTML 65536 'Colors::ColorToHTML*' QtName 'QColor::name*'
pair HTMLToColor 65536 'Colors::HTMLToColor*' QtFromString 'QColor::fromString*'
# QColor has neither: against the plain double-precision transcription, and
# against its HSL conversion as a scale.
pair ContrastRatio 16777216 'Colors::ContrastRatio*' PlainContrastRatio '*PlainContrast(*'
pair ContrastRatio 16777216 'Colors::ContrastRatio*' QtGetHslF 'QColor::getHslF*' 'QColor::fromRgb*'
pair ColorToOKLCH 16777216 'Colors::ColorToOKLCH*' PlainColorToOKLCH '*PlainOKLCH(*'
pair ColorToOKLCH 16777216 'Colors::ColorToOKLCH*' QtGetHslF 'QColor::getHslF*' 'QColor::fromRgb*'
