#!/usr/bin/env bash
# A parameter sweep end to end without the desktop, on the 300-point example: from
# the example's distance matrix, twelve experiments made by
# `pxc new` (k, q and the threshold swept), two runs at a time with xargs, one table
# from `pxc summary`, and the labels of the run whose suggestion assigns the most
# points.
#
#   examples/sweep.sh [OUTDIR]   works in OUTDIR (default /tmp/pxc-sweep)
#   JOBS=N                       runs at most N at once (default 2)
#   PXC=PATH                     the pxc to use (default: pxc on PATH, else build/bin/pxc)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-/tmp/pxc-sweep}
jobs=${JOBS:-2}
pxc=${PXC:-$(command -v pxc || echo "$here/../build/bin/pxc")}

mkdir -p "$out"
cp "$here/four_groups_300.txt" "$out/"
cd "$out"

# One experiment per combination, printed one per line; each names the matrix by its
# absolute path, so it runs from any folder.
"$pxc" new four_groups_300.txt --k 5,10,15 --q 10,20 --threshold 0.6:0.7:0.1 -o runs > experiments.txt
echo "$(wc -l < experiments.txt) experiments in $out/runs"

# Two at a time; xargs ends with a non-zero status when any run failed.
xargs -n 1 -P "$jobs" "$pxc" run -q < experiments.txt

# The table, in the order of the files; columns by name from its header.
xargs "$pxc" summary < experiments.txt > summary.tsv
column -t -s $'\t' summary.tsv 2>/dev/null || cat summary.tsv

# The complete run whose suggested temperature assigns the most points to clusters.
read -r best temperature < <(awk -F'\t' '
  NR == 1 { for (i = 1; i <= NF; i++) col[$i] = i; next }
  $col["state"] == "complete" && $col["assigned"] > most { most = $col["assigned"]; best = $col["file"] " " $col["suggested_T"] }
  END { print best }' summary.tsv)
"$pxc" labels "$best" "$temperature" -o best_labels.csv
echo "labels of $best at T = $temperature in $out/best_labels.csv"
