#!/usr/bin/env bash
# The first dialog in a fresh process, ours against QColorDialog: Show (or
# Execute) up to the first paint, close and free, with the heap and the
# resident size the open dialog added. Each process opens one dialog; the
# processes of ours and of Qt take turns, so that a change of the
# machine's load falls on both. Prints the median and the range over the
# processes, and the ratios of the medians.
#   bench/cold_open.sh [build-dir] [processes per dialog, 15 unless given]
set -euo pipefail
bench=${1:-build}/bench/dialog_bench
processes=${2:-15}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

for run in show execute; do
    for ((i = 0; i < processes; ++i)); do
        for dialog in ours qt; do
            "$bench" --cold="$dialog,$run" 2>/dev/null >>"$out/$dialog.$run"
        done
    done
done

# median FILE FIELD: the median of the field's values over the lines.
median() {
    awk -v f="$2" '{ print $f }' "$1" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
range() {
    awk -v f="$2" '{ print $f }' "$1" | sort -g | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%s-%s", lo, hi }'
}

printf '%-8s %10s %14s %10s %14s %8s %10s %10s %7s %10s %10s %7s\n' run "ours ms" "ours range" \
    "Qt ms" "Qt range" ratio "ours heap" "Qt heap" ratio "ours rss" "Qt rss" ratio
for run in show execute; do
    o=$out/ours.$run q=$out/qt.$run
    awk -v run="$run" -v om="$(median "$o" 4)" -v orr="$(range "$o" 4)" \
        -v qm="$(median "$q" 4)" -v qr="$(range "$q" 4)" \
        -v oh="$(median "$o" 6)" -v qh="$(median "$q" 6)" \
        -v os="$(median "$o" 8)" -v qs="$(median "$q" 8)" 'BEGIN {
        printf "%-8s %10.2f %14s %10.2f %14s %8.3f %10d %10d %7.3f %10d %10d %7.3f\n",
            run, om, orr, qm, qr, om / qm, oh, qh, oh / qh, os, qs, os / qs }'
done
