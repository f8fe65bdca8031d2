#!/usr/bin/env bash
# Instructions per press and per paint of the Internet grid and of
# QColorDialog's basic-colour well, counted by callgrind inside the measured
# steps only, over fixed numbers of repetitions: repeatable whatever else
# the machine is doing.
#   bench/palette_instructions.sh [build-dir] [dir to keep the callgrind files in]
set -euo pipefail
bench=${1:-build}/bench/palette_bench
source "$(dirname "$0")/callgrind_iterations.sh" "${2:-}"

header 16
pair OursGridPress '*PressOurGrid*' QtWellClick '*ClickQtWell*'
pair OursGridPaint '*PaintOurGrid*' QtWellPaint '*PaintQtWell*'
