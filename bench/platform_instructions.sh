#!/usr/bin/env bash
# Instructions of the platform benchmarks and of their Qt peers, counted by
# callgrind over fixed numbers of repetitions: repeatable whatever else the
# machine is doing.
#   bench/platform_instructions.sh [build-dir] [dir to keep the callgrind files in]
set -euo pipefail
bench=${1:-build}/bench/platform_bench
source "$(dirname "$0")/callgrind_iterations.sh" "${2:-}"

# Per form: one run against eleven, so that the one-time work of the first
# (the font database, the class tables) stays out.
per_form() {
    local one eleven
    one=$(run "$1" 1 "*$1*")
    eleven=$(run "$1" 11 "*$1*")
    echo $(((eleven - one) / 10))
}

row() {
    awk -v a="$1" -v b="$2" -v o="$3" -v q="$4" 'BEGIN { printf "%-22s %-22s %12d %12d %8.3f\n", a, b, o, q, o / q }'
}

printf '%-22s %-22s %12s %12s %8s\n' ours Qt "ours Ir" "Qt Ir" ratio
row ReadDialogDescription QtBuildDialogWidgets "$(per_form ReadDialogDescription)" \
    "$(per_form QtBuildDialogWidgets)"
row PaintBoxRepaint QtWidgetRepaint "$(per_iteration PaintBoxRepaint '*RepaintBox*')" \
    "$(per_iteration QtWidgetRepaint '*RenderQtBar*')"
row TrackBarChain QtSliderChain "$(per_iteration TrackBarChain '*MoveTrackBar*')" \
    "$(per_iteration QtSliderChain '*MoveSlider*')"
