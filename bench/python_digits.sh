#!/usr/bin/env bash
# The Python module against the command line on the 1797 x 64 digits of Debian's
# python3-sklearn: pxc.SPC().fit_predict(X) in one Python process, and the chain
# pxc distances + pxc new + pxc run + pxc labels --stable on the same table. Prints the
# median wall time of five rounds of each (Python: the call alone, the data already
# loaded), their ratio, and whether the labels agree (scikit-learn's numbering of the
# command's CSV).
#   usage: bench/python_digits.sh [BUILD_DIR]      (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=$(realpath "${1:-${BUILD_DIR:-build}}")
pxc="$build_dir/bin/pxc"
[ -x "$pxc" ] && [ -d "$build_dir/python/pxc" ] ||
    BUILD_DIR="$build_dir" scripts/build --target pxc pxc_python >/dev/null
work=$(mktemp -d /tmp/pxc-python-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 bench/export_sklearn.py "$work"

cli_times=()
for _ in 1 2 3 4 5; do
    rm -f "$work"/digits_spmc.txt "$work"/digits_stable.csv
    start=$(date +%s.%N)
    "$pxc" distances "$work/digits.csv" -o "$work/digits_distances.txt" --force >/dev/null
    "$pxc" new "$work/digits_distances.txt" -o "$work/digits_spmc.txt" >/dev/null
    "$pxc" run -q "$work/digits_spmc.txt"
    "$pxc" labels "$work/digits_spmc.txt" --stable -o "$work/digits_stable.csv" >/dev/null
    end=$(date +%s.%N)
    cli_times+=("$(echo "$end - $start" | bc)")
done
cli=$(printf '%s\n' "${cli_times[@]}" | sort -n | sed -n 3p)

PYTHONPATH="$build_dir/python" /usr/bin/python3 - "$work/digits_stable.csv" "$cli" <<'PY'
import statistics, sys, time

import numpy as np
from sklearn.datasets import load_digits

import pxc

X = load_digits().data
times = []
for _ in range(5):
    start = time.perf_counter()
    labels = pxc.SPC().fit_predict(X)
    times.append(time.perf_counter() - start)
python = statistics.median(times)
cli = float(sys.argv[2])
command = np.loadtxt(sys.argv[1], delimiter=",", skiprows=1, dtype=np.int64)[:, 1]
numbers = sorted(set(command.tolist()) - {0})
expected = np.array([numbers.index(c) if c else -1 for c in command])
print(f"command line (distances + new + run + labels --stable): {cli:.3f} s")
print(f"pxc.SPC().fit_predict(X):                               {python:.3f} s")
print(f"ratio Python / command line: {python / cli:.2f}")
print(f"clusters: {len(numbers)}, unassigned: {(labels < 0).sum()}, "
      f"labels equal to pxc labels --stable: {bool(np.array_equal(labels, expected))}")
PY
