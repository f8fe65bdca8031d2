#!/usr/bin/env bash
# Instructions per unit of work as the work grows, ours against Qt, counted
# by callgrind inside the measured step only (Measured*): per component read
# from a description of 1, 10 and 100 times the dialog's controls (Qt builds
# the same widgets by hand; ours makes those of pages not shown later, or
# at once in the EveryPage rows), per dialog with N open at once, per tab of a
# page control shown. Per unit should stay flat.
#   bench/scaling_instructions.sh [build-dir] [dir to keep the callgrind files in]
# The largest sizes take minutes under callgrind; 300 dialogs at once, some
# hours, are left to the timed benchmark.
set -euo pipefail
build=${1:-build}
source "$(dirname "$0")/callgrind_iterations.sh" "${2:-}"

# row OURS QT OURS_FUNCTION QT_FUNCTION UNITS: instructions per unit of each.
row() {
    local ours qt
    ours=$(per_iteration "$1" "$3")
    qt=$(per_iteration "$2" "$4")
    awk -v a="$1" -v b="$2" -v o="$ours" -v q="$qt" -v u="$5" \
        'BEGIN { printf "%-28s %-28s %12d %12d %8.3f\n", a, b, o / u, q / u, o / q }'
}

printf '%-28s %-28s %12s %12s %8s\n' ours Qt "ours Ir/unit" "Qt Ir/unit" ratio
bench=$build/bench/platform_bench
components=
for copies in 1 10 100; do
    ours=ReadScaledDescription/$copies
    if [ -z "$components" ]; then
        # The components of one copy, from the table of the first run.
        per_iteration "$ours" '*MeasuredReadOurs*' >/dev/null
        components=$(awk -v n="$ours" '$1 == n { print $7; exit }' "$out/${ours//\//_}.1.cg.txt")
    fi
    row "$ours" "QtBuildScaledWidgets/$copies" '*MeasuredReadOurs*' '*MeasuredBuildQt*' \
        $((copies * components))
done
# The same, making the widgets of every page as Qt's peer does.
for copies in 1 10 100; do
    row ReadScaledEveryPage/$copies "QtBuildScaledWidgets/$copies" '*MeasuredReadEveryPage*' \
        '*MeasuredBuildQt*' $((copies * components))
done
for tabs in 9 90 270; do
    row "ShowManyTabs/$tabs" "QtShowManyTabs/$tabs" '*MeasuredTabsOurs*' '*MeasuredTabsQt*' "$tabs"
done
bench=$build/bench/dialog_bench
for n in 1 10 100; do
    row "OursManyOpen/$n" "QtManyOpen/$n" '*MeasuredManyOurs*' '*MeasuredManyQt*' "$n"
done
