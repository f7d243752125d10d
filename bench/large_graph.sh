#!/usr/bin/env bash
# The large-data path on its benchmark layout: five Gaussian groups of equal size in 10
# dimensions, centres drawn N(0, 6^2) per coordinate, unit spread; the experiment's
# defaults except k = 10. For each N: pxc neighbours (wall time, peak memory), pxc run
# (wall time, peak memory), pxc suggest, and the adjusted Rand index of the labels at the
# suggested temperature against the groups (points outside the clusters count as
# groups of one).
#
#   bench/large_graph.sh [N ...]      default N: 100000
#   BUILD_DIR (default build), WORK_DIR (scratch folder, kept), SEED (default 1)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-build}"
[[ "$build" = /* ]] || build="$root/$build"
pxc="$build/bin/pxc"
work="${WORK_DIR:-$(mktemp -d "${TMPDIR:-/tmp}/pxc-large.XXXXXX")}"
mkdir -p "$work"
seed="${SEED:-1}"
# The system's Python, with python3-numpy and python3-sklearn.
python="${PYTHON:-/usr/bin/python3}"
sizes=("$@")
[[ ${#sizes[@]} -gt 0 ]] || sizes=(100000)

# "wall s (CPU s), peak MB" of a command, from GNU time; the CPU time tells what a
# shared machine's load hides.
timed() {
    local report="$work/time.txt"
    /usr/bin/time -f "%e %U %S %M" -o "$report" "$@" >/dev/null
    awk '{ printf "%.1f s (%.1f), %.0f MB", $1, $2 + $3, $4 / 1024 }' "$report"
}

printf "%-9s %-28s %-28s %-12s %s\n" points neighbours run suggested ARI
for n in "${sizes[@]}"; do
    table="$work/groups_$n.txt"
    "$python" - "$n" "$seed" "$table" <<'PY'
import sys
import numpy as np
n, seed, path = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
rng = np.random.default_rng(seed)
groups, dims = 5, 10
centres = rng.normal(0.0, 6.0, size=(groups, dims))
group = np.arange(n) * groups // n
points = centres[group] + rng.normal(0.0, 1.0, size=(n, dims))
np.savetxt(path, points, fmt="%.6f")
np.savetxt(path + ".groups", group + 1, fmt="%d")
PY
    graph="$work/groups_${n}_neighbours.txt"
    experiment="$work/groups_${n}_spmc.txt"
    neighbours=$(timed "$pxc" neighbours "$table" -o "$graph" --k 10 --force)
    "$pxc" new "$graph" --k 10 -o "$experiment" --force >/dev/null
    run=$(timed "$pxc" run "$experiment" -q --again)
    temperature=$("$pxc" suggest "$experiment" | awk 'NR == 1 { print $1 }')
    "$pxc" labels "$experiment" "$temperature" -o "$work/labels_$n.csv" --force >/dev/null
    ari=$("$python" - "$table.groups" "$work/labels_$n.csv" <<'PY'
import sys
from sklearn.metrics import adjusted_rand_score
truth = [int(line) for line in open(sys.argv[1])]
found = []
for line in list(open(sys.argv[2]))[1:]:
    point, cluster = line.strip().split(",")
    # A point outside every cluster is a group of its own.
    found.append(int(cluster) if int(cluster) > 0 else -int(point))
print("%.4f" % adjusted_rand_score(truth, found))
PY
)
    printf "%-9s %-28s %-28s %-12s %s\n" "$n" "$neighbours" "$run" "$temperature" "$ari"
done
echo "files in $work"
