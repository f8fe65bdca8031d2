#!/usr/bin/env bash
# Instructions per call of each colour function and of its Qt peer, counted
# by callgrind over fixed numbers of repetitions: repeatable whatever else
# the machine is doing. Counts only inside the named functions, so loop and
# setup costs stay out.
#   bench/instructions.sh [build-dir] [dir to keep the callgrind files in]
set -euo pipefail
bench=${1:-build}/bench/colors_bench
source "$(dirname "$0")/callgrind_iterations.sh" "${2:-}"

# per_call BENCHMARK CALLS_PER_ITERATION FUNCTION...
per_call() {
    awk -v t="$(per_iteration "$1" "${@:3}")" -v c="$2" 'BEGIN { printf "%.1f", t / c }'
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
