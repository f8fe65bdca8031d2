#!/usr/bin/env bash
# Formats the tracked C++ sources with the repository's .clang-format
# (clang-format 14). With --check it changes nothing, lists the files that
# differ and fails if any do.
set -euo pipefail
cd "$(dirname "$0")/.."
clang_format=$(command -v clang-format-14 || command -v clang-format)
mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')

if [ "${1:-}" != --check ]; then
    "$clang_format" -i "${files[@]}"
    exit 0
fi

differing=0
for f in "${files[@]}"; do
    if ! "$clang_format" "$f" | cmp -s - "$f"; then
        echo "$f"
        differing=$((differing + 1))
    fi
done
if [ "$differing" -gt 0 ]; then
    echo "$differing of ${#files[@]} files differ from .clang-format; 'make format' rewrites them." >&2
    exit 1
fi
