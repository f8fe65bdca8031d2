#!/usr/bin/env bash
# The time ratios of the dialog benchmarks as the README gives them: each
# batch runs every benchmark of a pair the same number of times, their
# repetitions interleaved at random, and takes the ratio of their medians;
# printed are the median ratio of the batches and their range. A change of
# the machine's load then falls on both sides of a batch, and a batch that
# it spoils shows in the range.
#   bench/dialog_batches.sh [build-dir] [batches, 9] [repetitions per batch, 20]
set -euo pipefail
bench=${1:-build}/bench/dialog_bench
batches=${2:-9}
repetitions=${3:-20}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

for ((b = 0; b < batches; ++b)); do
    "$bench" --benchmark_filter='^(Ours|Qt)(ShowPaint|Execute)$' \
        --benchmark_repetitions="$repetitions" --benchmark_min_time=0.05 \
        --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
        2>/dev/null | sed 's/\x1b\[[0-9;]*m//g' >"$out/batch.$b"
done

# The ratio lines the benchmark prints after its table: ours, Qt, ours ns,
# Qt ns, ratio.
printf '%-16s %-16s %10s %10s %10s %8s\n' ours Qt "ours ms" "Qt ms" "ratio" "range"
cat "$out"/batch.* | awk '$1 ~ /^Ours/ && $2 ~ /^Qt/ && NF == 5' | sort -k1,1 -k5g |
    awk '
    { key = $1 " " $2; n[key]++; r[key, n[key]] = $5; o[key, n[key]] = $3; q[key, n[key]] = $4 }
    END {
        for (key in n) {
            m = int((n[key] + 1) / 2)
            split(key, names, " ")
            printf "%-16s %-16s %10.2f %10.2f %10.3f %s-%s\n", names[1], names[2],
                o[key, m] / 1e6, q[key, m] / 1e6, r[key, m], r[key, 1], r[key, n[key]]
        }
    }'
