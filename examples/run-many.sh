#!/usr/bin/env bash
# Runs the example experiments side by side on one machine, each on its own copy.
# `pxc run` depends only on its experiment and matrix files, so runs on separate
# files never disturb each other and each gives the records it gives alone.
#
#   examples/run-many.sh [OUTDIR]      copies the examples into OUTDIR (default
#                                      /tmp/pxc-many) and runs every experiment there
#   JOBS=N      runs at most N at once (default: the number of processors)
#   PXC=PATH    the pxc to use (default: pxc on PATH, else build/bin/pxc)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-/tmp/pxc-many}
jobs=${JOBS:-$(nproc)}
pxc=${PXC:-$(command -v pxc || echo "$here/../build/bin/pxc")}

mkdir -p "$out"
cp "$here"/*.txt "$out"/   # the experiments and the matrices they name
cd "$out"                  # relative matrix paths are looked up here first
# Experiment files begin with "[Input]"; each becomes one `pxc run`, N at a time.
# xargs ends with a non-zero status when any run failed.
for file in *.txt; do
  if [[ $(head -n 1 "$file") == "[Input]"* ]]; then printf '%s\0' "$file"; fi
done | xargs -0 -n 1 -P "$jobs" "$pxc" run -q
echo "results in $out"
