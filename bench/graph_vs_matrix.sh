#!/usr/bin/env bash
# The neighbour-graph path against the matrix path on the same points (at most 5000):
# planted layouts (the large-data benchmark's five Gaussian groups in 10 dimensions at
# 1000 and 5000 points, seed 1) and the four labelled sets of Debian's python3-sklearn
# (iris, wine standardised, breast cancer, digits). Each set runs twice with the
# default parameters: on the matrix of `pxc distances` and on the graph of
# `pxc neighbours --k 5` (the experiment's k). Prints the adjusted Rand index of the
# best single temperature of each run (clusters under 15 points and unassigned points
# count as clusters of one point), the difference, and how many items have an exact
# duplicate (the matrix path passes over zero distances, the graph keeps them).
#
#   bench/graph_vs_matrix.sh [--check]
#   BUILD_DIR (default build), WORK_DIR (scratch folder, kept when given)
#
# --check: exit 1 when a set's graph run falls more than 0.03 below its matrix run;
# exit 77 (skipped) when python3-sklearn is missing.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-build}"
[[ "$build" = /* ]] || build="$root/$build"
pxc="$build/bin/pxc"
check=0
[ "${1:-}" = --check ] && check=1
python=/usr/bin/python3
if ! "$python" -c "import sklearn" 2>/dev/null; then
    echo "skipped: Debian's python3-sklearn is not installed (scripts/install-deps installs it)"
    exit 77
fi
[ -x "$pxc" ] || { echo "graph_vs_matrix: $pxc not found; build it first" >&2; exit 1; }
work="${WORK_DIR:-$(mktemp -d "${TMPDIR:-/tmp}/pxc-graph-matrix.XXXXXX")}"
mkdir -p "$work"
# The scoring tool: built with the tests (SUGGEST_REALDATA), or compiled here.
tool="${SUGGEST_REALDATA:-$build/tests/suggest_realdata}"
if [ ! -x "$tool" ]; then
    tool="$work/suggest_realdata"
    "${CXX:-c++}" -O2 -std=c++17 -I"$root/src" -I"$root/tests" "$root/bench/suggest_realdata.cpp" \
        "$build/src/files/libpxc_files.a" "$build/src/engine/libpxc_engine.a" -o "$tool"
fi

"$python" "$root/bench/export_sklearn.py" "$work"
"$python" - "$work" <<'PY'
import sys
import numpy as np
work = sys.argv[1]
for n in (1000, 5000):
    rng = np.random.default_rng(1)
    groups, dims = 5, 10
    centres = rng.normal(0.0, 6.0, size=(groups, dims))
    group = np.arange(n) * groups // n
    points = centres[group] + rng.normal(0.0, 1.0, size=(n, dims))
    np.savetxt(f"{work}/groups{n}.csv", points, delimiter=",", fmt="%.10g")
    np.savetxt(f"{work}/groups{n}.truth", group + 1, fmt="%d")
PY

# Items that have an exact duplicate elsewhere in the table.
duplicates() {
    "$python" - "$1" <<'PY'
import sys
import numpy as np
X = np.loadtxt(sys.argv[1], delimiter=",", ndmin=2)
_, inverse, counts = np.unique(X, axis=0, return_inverse=True, return_counts=True)
print(int((counts[inverse.ravel()] > 1).sum()))
PY
}

status=0
echo "| data set | points | duplicated items | matrix: best ARI (T) | graph: best ARI (T) | graph - matrix |"
echo "|---|---:|---:|---:|---:|---:|"
for set in groups1000 groups5000 iris wine cancer digits; do
    options=()
    [ "$set" = wine ] && options=(--standardize)
    table="$work/$set.csv"
    "$pxc" distances "$table" "${options[@]}" -o "$work/${set}_d.txt" --force >/dev/null 2>&1
    "$pxc" neighbours "$table" "${options[@]}" --k 5 -o "$work/${set}_g.txt" --force >/dev/null
    for input in d g; do
        "$pxc" new "$work/${set}_$input.txt" -o "$work/${set}_${input}_spmc.txt" --force >/dev/null
        "$pxc" run -q "$work/${set}_${input}_spmc.txt"
    done
    read -r _ matrixBest _ matrixT _ _ < <("$tool" "$work/${set}_d_spmc.txt" "$work/$set.truth")
    read -r _ graphBest _ graphT _ _ < <("$tool" "$work/${set}_g_spmc.txt" "$work/$set.truth")
    difference=$(awk -v g="$graphBest" -v m="$matrixBest" 'BEGIN { printf "%+.3f", g - m }')
    points=$(wc -l < "$work/$set.truth")
    echo "| $set | $points | $(duplicates "$table") | $matrixBest ($matrixT) | $graphBest ($graphT) | $difference |"
    if [[ $check -eq 1 ]] && awk -v d="$difference" 'BEGIN { exit !(d < -0.03) }'; then
        echo "graph_vs_matrix: $set: the graph run is more than 0.03 below the matrix run" >&2
        status=1
    fi
done
echo "files in $work"
exit $status
