#!/usr/bin/env bash
# Times `pxc map` (check, read, classical scaling, CSV) on an N-point matrix of the
# test matrix's three-group layout: wall and CPU seconds of three runs, peak memory.
# Targets at 5000 points: at most 3 s and 250 MiB.
#   bench/map_bench.sh [N]          default N: 5000
#   BUILD_DIR=build-x bench/map_bench.sh, BENCH_DIR (scratch folder)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-build}"
[[ "$build" = /* ]] || build="$root/$build"
n="${1:-5000}"
work="${BENCH_DIR:-$(mktemp -d "${TMPDIR:-/tmp}/pxc-map-bench.XXXXXX")}"
mkdir -p "$work"
pxc="$build/bin/pxc"
if [ ! -x "$pxc" ]; then
    echo "map_bench: $pxc not found; build it first (scripts/build --target pxc)" >&2
    exit 1
fi
matrix="$work/grouped_$n.txt"
if [ ! -s "$matrix" ]; then
    "${CXX:-c++}" -O2 -std=c++17 -I"$root/src" "$root/bench/grouped_matrix.cpp" \
        "$build/src/files/libpxc_files.a" "$build/src/engine/libpxc_engine.a" "$build/src/engine/libpxc_random.a" \
        -o "$work/grouped_matrix"
    "$work/grouped_matrix" "$n" "$matrix"
fi
"$pxc" map "$matrix" -o "$work/map.csv" >/dev/null  # warm the page cache

echo "| run | wall s | CPU s | peak MiB |"
echo "|---:|---:|---:|---:|"
for run in 1 2 3; do
    log="$work/time.log"
    /usr/bin/time -f "%e %U %S %M" -o "$log" "$pxc" map "$matrix" -o "$work/map.csv" >/dev/null
    read -r wall user sys kb <"$log"
    awk -v r="$run" -v w="$wall" -v u="$user" -v s="$sys" -v kb="$kb" \
        'BEGIN { printf "| %d | %.2f | %.2f | %.1f |\n", r, w, u + s, kb / 1024 }'
done
echo
echo "$n points; $("$pxc" map "$matrix" -o "$work/map.csv" | tail -1)"
