#!/usr/bin/env bash
# Instructions of one step on the channel pages, ours against QColorDialog,
# counted by callgrind: a hue step, a red step and a press on the hue bar.
# Counts only inside the measured step (Measured*), so the dialog's
# construction, the two steps before each loop and the loop itself stay
# out; the difference of a run of one repetition and one of four divided by
# their difference in steps leaves out whatever else is charged once.
#   bench/channel_instructions.sh [build-dir] [dir to keep the callgrind files in]
set -euo pipefail
bench=${1:-build}/bench/channel_bench
source "$(dirname "$0")/callgrind_iterations.sh" "${2:-}"

header 16
pair OursHueStep '*MeasuredOursStep*' QtHueStep '*MeasuredQtStep*'
pair OursRedStep '*MeasuredOursStep*' QtRedStep '*MeasuredQtStep*'
pair OursHueBarPress '*MeasuredOursPress*' QtHueBarPress '*MeasuredQtPress*'
