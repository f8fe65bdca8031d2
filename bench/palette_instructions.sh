#!/usr/bin/env bash
# Instructions per press and per paint of the Internet grid and of
# QColorDialog's basic-colour well, counted by callgrind inside the measured
# steps only, over fixed numbers of repetitions: repeatable whatever else
# the machine is doing.
#   bench/palette_instructions.sh [build-dir] [dir to keep the callgrind files in]
set -euo pipefail
bench=${1:-build}/bench/palette_bench
source "$(dirname "$0")/callgrind_iterations.sh" "${2:-}"

row() {
    awk -v a="$1" -v b="$2" -v o="$3" -v q="$4" \
        'BEGIN { printf "%-16s %-16s %12d %12d %8.3f\n", a, b, o, q, o / q }'
}

printf '%-16s %-16s %12s %12s %8s\n' ours Qt "ours Ir" "Qt Ir" ratio
row OursGridPress QtWellClick "$(per_iteration OursGridPress '*PressOurGrid*')" \
    "$(per_iteration QtWellClick '*ClickQtWell*')"
row OursGridPaint QtWellPaint "$(per_iteration OursGridPaint '*PaintOurGrid*')" \
    "$(per_iteration QtWellPaint '*PaintQtWell*')"
