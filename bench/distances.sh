#!/usr/bin/env bash
# Times `pxc distances` on 5000 items x 50 features (Euclidean): the median wall time
# of three runs, and the CPU time, peak memory and output size of one more run.
#   usage: bench/distances.sh [BUILD_DIR]      (default: build)
# The points file is generated once into $PXC_BENCH_DIR (default: /tmp/pxc-bench).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-${BUILD_DIR:-build}}
pxc="$build_dir/bin/pxc"
[ -x "$pxc" ] || BUILD_DIR="$build_dir" scripts/build --target pxc
data_dir=${PXC_BENCH_DIR:-/tmp/pxc-bench}
points="$data_dir/points_5000x50.csv"
matrix="$data_dir/points_5000x50_distances.txt"
mkdir -p "$data_dir"
if [ ! -s "$points" ]; then
    echo "generating $points ..." >&2
    python3 - "$points" <<'PY'
import random, sys
random.seed(5)
with open(sys.argv[1], "w") as out:
    out.write(",".join("f%d" % f for f in range(50)) + "\n")
    for i in range(5000):
        centre = (i % 5) * 3.0
        out.write(",".join(repr(random.gauss(centre, 1.0)) for _ in range(50)) + "\n")
PY
fi
times=()
for _ in 1 2 3; do
    start=$(date +%s.%N)
    "$pxc" distances "$points" -o "$matrix" --force >/dev/null
    end=$(date +%s.%N)
    times+=("$(echo "$end - $start" | bc -l)")
done
median=$(printf '%s\n' "${times[@]}" | sort -g | sed -n 2p)
stats=$(/usr/bin/time -v "$pxc" distances "$points" -o "$matrix" --force 2>&1 >/dev/null)
peak=$(awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}' <<<"$stats")
cpu=$(awk -F: '/User time|System time/ {s += $2} END {printf "%.2f", s}' <<<"$stats")
"$pxc" check "$matrix" >/dev/null || { echo "distances: the matrix does not pass pxc check" >&2; exit 1; }
printf 'pxc distances, 5000 x 50 -> %d MB matrix: median %.3f s wall of 3 runs (%s), %s s CPU, peak memory %d MB\n' \
    "$(($(stat -c %s "$matrix") / 1048576))" "$median" "$(printf '%.3f ' "${times[@]}")" "$cpu" "$((peak / 1024))"
