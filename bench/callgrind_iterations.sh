# Sourced by the instruction scripts of the benchmarks: instructions per
# iteration of a benchmark, counted by callgrind inside the named functions
# only. The difference of a run of one repetition and one of four, divided
# by their difference in iterations, leaves out whatever is charged once.
# Every repetition runs a single iteration (the shortest minimum time), so
# the count does not depend on how fast the machine is at the moment.
# Expects $bench (the benchmark binary). Its argument, when given, is the
# directory that keeps the callgrind files, each run's table beside them;
# without one they go to a temporary directory removed at exit.

if [ -n "${1:-}" ]; then
    out=$1
    mkdir -p "$out"
else
    out=$(mktemp -d)
    trap 'rm -rf "$out"' EXIT
fi

# run BENCHMARK REPETITIONS FUNCTION...: total instructions in the functions.
run() {
    local name=$1 reps=$2 file=$out/${1//\//_}.$2.cg toggles=() f
    for f in "${@:3}"; do toggles+=("--toggle-collect=$f"); done
    valgrind --tool=callgrind --callgrind-out-file="$file" "${toggles[@]}" \
        "$bench" --benchmark_filter="^$name\$" --benchmark_min_time=0.000001 \
        --benchmark_repetitions="$reps" 2>/dev/null |
        sed 's/\x1b\[[0-9;]*m//g' >"$file.txt"
    callgrind_annotate "$file" | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }'
}

# The iterations of a benchmark's repetitions, from its table.
iterations() {
    awk -v n="$1" '$1 == n { i += $6 } END { print i }' "$2"
}

# per_iteration BENCHMARK FUNCTION...: instructions in the functions per
# iteration.
per_iteration() {
    local name=$1 one four
    one=$(run "$name" 1 "${@:2}")
    four=$(run "$name" 4 "${@:2}")
    local file=$out/${name//\//_}
    local n=$(($(iterations "$name" "$file.4.cg.txt") - $(iterations "$name" "$file.1.cg.txt")))
    echo $(((four - one) / n))
}

# The table of ours against Qt: header WIDTH prints the head with name
# columns WIDTH wide; row OURS QT OURS_IR QT_IR a line of it; pair OURS
# OURS_FUNCTION QT QT_FUNCTION the line of two benchmarks counted per
# iteration.
header() {
    width=$1
    printf "%-${width}s %-${width}s %14s %14s %8s\n" ours Qt "ours Ir" "Qt Ir" ratio
}
row() {
    awk -v a="$1" -v b="$2" -v o="$3" -v q="$4" -v f="%-${width}s %-${width}s %14d %14d %8.3f\n" \
        'BEGIN { printf f, a, b, o, q, o / q }'
}
pair() {
    row "$1" "$3" "$(per_iteration "$1" "$2")" "$(per_iteration "$3" "$4")"
}
