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

header 22
qt=$(per_form QtBuildDialogWidgets)
row ReadDialogDescription QtBuildDialogWidgets "$(per_form ReadDialogDescription)" "$qt"
row ReadDialogEveryPage QtBuildDialogWidgets "$(per_form ReadDialogEveryPage)" "$qt"
pair PaintBoxRepaint '*RepaintBox*' QtWidgetRepaint '*RenderQtBar*'
pair TrackBarChain '*MoveTrackBar*' QtSliderChain '*MoveSlider*'
