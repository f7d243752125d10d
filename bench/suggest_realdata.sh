#!/usr/bin/env bash
# The suggested temperature on real labelled data: iris, wine (standardised), breast
# cancer and digits from Debian's python3-sklearn, each through pxc distances, pxc new
# (default parameters), pxc run and the suggestion; prints the adjusted Rand index at
# the suggestion and at the best single temperature of the same run, and their ratio;
# then the index of the stable clusters taken across temperatures (pxc labels --stable),
# their number and their ratio to the best temperature.
#
#   bench/suggest_realdata.sh [--check | --shapes]
#   BUILD_DIR (default build), WORK_DIR (scratch folder, kept when given)
#
# --check: exit 1 when the suggestion on a set judged below, or the stable clusters on
# any set, fall under 0.85 times the best temperature, or when the stable clusters reach
# the best temperature on fewer than three of the four sets;
# exit 77 (skipped) when python3-sklearn is missing. --shapes: the same table for six
# generated sets of other shapes (bench/export_sklearn.py --shapes), not judged.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-build}"
[[ "$build" = /* ]] || build="$root/$build"
pxc="$build/bin/pxc"
check=0
sets=(iris wine cancer digits)
case "${1:-}" in
    --check) check=1 ;;
    --shapes) sets=(moons circles stretched uneven unequal blobs8) ;;
esac
if ! /usr/bin/python3 -c "import sklearn" 2>/dev/null; then
    echo "skipped: Debian's python3-sklearn is not installed (scripts/install-deps installs it)"
    exit 77
fi
[ -x "$pxc" ] || { echo "suggest_realdata: $pxc not found; build it first" >&2; exit 1; }
work="${WORK_DIR:-$(mktemp -d "${TMPDIR:-/tmp}/pxc-realdata.XXXXXX")}"
mkdir -p "$work"
# The scoring tool: built with the tests (SUGGEST_REALDATA), or compiled here.
tool="${SUGGEST_REALDATA:-$work/suggest_realdata}"
if [ -z "${SUGGEST_REALDATA:-}" ]; then
    "${CXX:-c++}" -O2 -std=c++17 -I"$root/src" -I"$root/tests" "$root/bench/suggest_realdata.cpp" \
        "$build/src/files/libpxc_files.a" "$build/src/engine/libpxc_engine.a" -o "$tool"
fi
/usr/bin/python3 "$root/bench/export_sklearn.py" "$work" "${1:-}"

# Breast cancer falls short of the target (see docs/performance.md): printed, not judged.
judged=" iris wine digits "
status=0
atBest=0
echo "| data set | ARI at suggestion (T) | best ARI (T) | ratio | stable clusters: ARI (clusters) | ratio |"
echo "|---|---:|---:|---:|---:|---:|"
for set in "${sets[@]}"; do
    options=()
    [ "$set" = wine ] && options=(--standardize)
    "$pxc" distances "$work/$set.csv" "${options[@]}" -o "$work/${set}_d.txt" --force >/dev/null
    "$pxc" new "$work/${set}_d.txt" -o "$work/${set}_spmc.txt" --force >/dev/null
    "$pxc" run -q "$work/${set}_spmc.txt"
    read -r at best suggested bestT stable clusters < <("$tool" "$work/${set}_spmc.txt" "$work/$set.truth")
    ratio=$(awk -v a="$at" -v b="$best" 'BEGIN { printf "%.2f", (b > 0) ? a / b : 1 }')
    stableRatio=$(awk -v a="$stable" -v b="$best" 'BEGIN { printf "%.2f", (b > 0) ? a / b : 1 }')
    echo "| $set | $at ($suggested) | $best ($bestT) | $ratio | $stable ($clusters) | $stableRatio |"
    if [[ $check -eq 1 && "$judged" == *" $set "* ]] && awk -v r="$ratio" 'BEGIN { exit !(r < 0.85) }'; then
        echo "suggest_realdata: $set: $ratio of the best temperature, below 0.85" >&2
        status=1
    fi
    if awk -v a="$stable" -v b="$best" 'BEGIN { exit !(a >= b) }'; then atBest=$((atBest + 1)); fi
    if [[ $check -eq 1 ]] && awk -v r="$stableRatio" 'BEGIN { exit !(r < 0.85) }'; then
        echo "suggest_realdata: $set: stable clusters at $stableRatio of the best temperature, below 0.85" >&2
        status=1
    fi
done
if [[ $check -eq 1 && $atBest -lt 3 ]]; then
    echo "suggest_realdata: the stable clusters reach the best temperature on $atBest of the sets, fewer than three" >&2
    status=1
fi
[ -n "${WORK_DIR:-}" ] || rm -rf "$work"
exit $status
