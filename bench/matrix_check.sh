#!/usr/bin/env bash
# Times `pxc check` on a 5000 x 5000 distance matrix (about 175 MB of text): the median
# wall time of three runs and the peak memory of one run.
#   usage: bench/matrix_check.sh [BUILD_DIR]      (default: build)
# The matrix is generated once into $PXC_BENCH_DIR (default: /tmp/pxc-bench).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-${BUILD_DIR:-build}}
pxc="$build_dir/bin/pxc"
[ -x "$pxc" ] || BUILD_DIR="$build_dir" scripts/build --target pxc
data_dir=${PXC_BENCH_DIR:-/tmp/pxc-bench}
matrix="$data_dir/matrix_5000.txt"
mkdir -p "$data_dir"
if [ ! -s "$matrix" ]; then
    echo "generating $matrix ..." >&2
    python3 examples/make_matrix.py 5000 3 "$matrix" 1
fi
echo "matrix: $matrix ($(du -m "$matrix" | cut -f1) MB)"
"$pxc" check "$matrix" >/dev/null  # warm the page cache

times=()
for _ in 1 2 3; do
    start=$(date +%s.%N)
    "$pxc" check "$matrix" >/dev/null
    end=$(date +%s.%N)
    times+=("$(echo "$end - $start" | bc -l)")
done
median=$(printf '%s\n' "${times[@]}" | sort -g | sed -n 2p)
# Peak memory and CPU time of one more run (CPU time tells more on a busy machine).
stats=$(/usr/bin/time -v "$pxc" check "$matrix" 2>&1 >/dev/null)
peak=$(awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}' <<<"$stats")
cpu=$(awk -F: '/User time|System time/ {s += $2} END {printf "%.2f", s}' <<<"$stats")
printf 'pxc check, 5000 x 5000: median %.3f s wall of 3 runs (%s), %s s CPU, peak memory %d MB\n' \
    "$median" "$(printf '%.3f ' "${times[@]}")" "$cpu" "$((peak / 1024))"

# The same matrix with CR line ends only: the line scan must stay linear.
matrix_cr="$data_dir/matrix_5000_cr.txt"
[ -s "$matrix_cr" ] || tr '\n' '\r' <"$matrix" >"$matrix_cr"
stats=$(/usr/bin/time -v "$pxc" check "$matrix_cr" 2>&1 >/dev/null)
cpu=$(awk -F: '/User time|System time/ {s += $2} END {printf "%.2f", s}' <<<"$stats")
printf 'pxc check, 5000 x 5000 with CR line ends: %s s CPU\n' "$cpu"
