# Sourced by the instruction scripts of the dialog and channel benchmarks:
# instructions per iteration of a benchmark, counted by callgrind inside one
# function only. The difference of a run of one repetition and one of four,
# divided by their difference in iterations, leaves out whatever is charged
# once. Expects $bench (the benchmark binary). Its argument, when given, is
# the directory that keeps the callgrind files, each run's table beside
# them; without one they go to a temporary directory removed at exit.

if [ -n "${1:-}" ]; then
    out=$1
    mkdir -p "$out"
else
    out=$(mktemp -d)
    trap 'rm -rf "$out"' EXIT
fi

# run BENCHMARK REPETITIONS FUNCTION: total instructions in FUNCTION.
run() {
    local name=$1 reps=$2 function=$3 file=$out/${1//\//_}.$2.cg
    valgrind --tool=callgrind --callgrind-out-file="$file" --toggle-collect="$function" \
        "$bench" --benchmark_filter="^$name\$" --benchmark_min_time=0.000001 \
        --benchmark_repetitions="$reps" 2>/dev/null |
        sed 's/\x1b\[[0-9;]*m//g' >"$file.txt"
    callgrind_annotate "$file" | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }'
}

# The iterations of a benchmark's repetitions, from its table.
iterations() {
    awk -v n="$1" '$1 == n { i += $6 } END { print i }' "$2"
}

# per_iteration BENCHMARK FUNCTION: instructions in FUNCTION per iteration.
per_iteration() {
    local name=$1 function=$2 one four
    one=$(run "$name" 1 "$function")
    four=$(run "$name" 4 "$function")
    local file=$out/${name//\//_}
    local n=$(($(iterations "$name" "$file.4.cg.txt") - $(iterations "$name" "$file.1.cg.txt")))
    echo $(((four - one) / n))
}
