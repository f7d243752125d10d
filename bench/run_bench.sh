#!/usr/bin/env bash
# Times `pxc run` with the default parameters on matrices of the test matrix's
# three-group layout, for both methods, with peak memory; and the reference engine
# (pxc-reference, when built) at small N for the speed-up ratio. The records of every
# run at a size listed in bench/records.sha256 are checked against the checksum stored
# there (written by the engine before its speed work), and the engine alone is timed
# by phase (reading + neighbour graph, mean time per temperature).
#
#   bench/run_bench.sh [N ...]        default: 500 1000 2000
#   BUILD_DIR=build-x bench/run_bench.sh 500 1000 2000 5000
#   REF_MAX_N=500 (largest N for the reference engine), BENCH_DIR (scratch folder)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-build}"
[[ "$build" = /* ]] || build="$root/$build"
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(500 1000 2000)
ref_max="${REF_MAX_N:-500}"
work="${BENCH_DIR:-$(mktemp -d "${TMPDIR:-/tmp}/pxc-bench.XXXXXX")}"
mkdir -p "$work"

pxc="$build/bin/pxc"
reference="$build/bin/pxc-reference"
if [ ! -x "$pxc" ]; then
    echo "run_bench: $pxc not found; build it first (BUILD_DIR=$(basename "$build") scripts/build --target pxc)" >&2
    exit 1
fi
engine_lib="$build/src/engine/libpxc_engine.a"
random_lib="$build/src/engine/libpxc_random.a"
generator="$work/grouped_matrix"
"${CXX:-c++}" -O2 -std=c++17 -I"$root/src" "$root/bench/grouped_matrix.cpp" \
    "$build/src/files/libpxc_files.a" "$engine_lib" "$random_lib" -o "$generator"
engine_run="$work/engine_run"
"${CXX:-c++}" -O2 -std=c++17 -I"$root/src" "$root/bench/engine_run.cpp" \
    "$engine_lib" "$random_lib" -lpthread -o "$engine_run"

# records_check SHORT N FILE: "same" or "DIFFER" against bench/records.sha256, "-" when
# no checksum is stored for that run. The records are the lines after the 16 input lines.
records_check() {
    local want got
    want=$(awk -v k="$1_$2" '$2 == k {print $1}' "$root/bench/records.sha256")
    [ -n "$want" ] || { echo "-"; return; }
    got=$(tail -n +17 "$3" | sha256sum | cut -d' ' -f1)
    [ "$got" = "$want" ] && echo "same" || echo "DIFFER"
}

# experiment FILE MATRIX METHOD: a freshly saved experiment with the default parameters.
experiment() {
    local header="[Results 1]"
    [ "$3" = "Sequential Clustering" ] && header="[Results]"
    printf '[Input]\n5\n15\n4\n10\n200\n0.7\n0\n1\n110\n0.001\n5\n[Matrix]\n%s\n%s\n%s\n' \
        "$2" "$3" "$header" > "$1"
}

# measure PROGRAM ARGS...: prints "wall-seconds cpu-seconds peak-MiB" of one run.
# CPU time (user + system) is the steadier figure on a shared machine.
measure() {
    local log="$work/time.log"
    /usr/bin/time -v "$@" >/dev/null 2>"$log" || { echo "run_bench: $* failed" >&2; tail -5 "$log" >&2; return 1; }
    local wall user sys kb
    wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$log")
    user=$(sed -n 's/.*User time (seconds): //p' "$log")
    sys=$(sed -n 's/.*System time (seconds): //p' "$log")
    kb=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$log")
    awk -v w="$wall" -v u="$user" -v y="$sys" -v kb="$kb" 'BEGIN {
        n = split(w, p, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + p[i];
        printf "%.2f %.2f %.1f\n", s, u + y, kb / 1024 }'
}

echo "| method | N | pxc run wall s | CPU s | peak MiB | temperatures / nodes | records | reference CPU s | speed-up (CPU) |"
echo "|---|---:|---:|---:|---:|---:|---:|---:|---:|"
phases=()
for n in "${sizes[@]}"; do
    matrix="$work/grouped_$n.txt"
    "$generator" "$n" "$matrix"
    for method in "Superparamagnetic Clustering" "Sequential Clustering"; do
        short=SPMC; [ "$method" = "Sequential Clustering" ] && short=SC
        exp="$work/${short}_$n.txt"
        experiment "$exp" "$matrix" "$method"
        read -r secs cpu mib < <(measure "$pxc" run -q "$exp")
        if [ "$short" = SPMC ]; then
            count=$(awk '/^\[Results 2\]/{exit} NR>16{print $1}' "$exp" | uniq | wc -l)
        else
            count=$(awk 'NR>16 && /:/' "$exp" | wc -l)
        fi
        ref="-"; ratio="-"
        if [ -x "$reference" ] && [ "$n" -le "$ref_max" ]; then
            ref_exp="$work/${short}_${n}_reference.txt"
            experiment "$ref_exp" "$matrix" "$method"
            read -r _ ref _ < <(measure "$reference" "$ref_exp")
            if cmp -s "$exp" "$ref_exp"; then
                ratio=$(awk -v a="$ref" -v b="$cpu" 'BEGIN { printf (b > 0 ? "%.1fx" : "-"), a / b }')
            else
                ratio="records differ!"
            fi
        fi
        echo "| $short | $n | $secs | $cpu | $mib | $count | $(records_check "$short" "$n" "$exp") | $ref | $ratio |"
        # The engine alone: no matrix check, phase times on stderr.
        engine_exp="$work/${short}_${n}_engine.txt"
        experiment "$engine_exp" "$matrix" "$method"
        lower=$(tr '[:upper:]' '[:lower:]' <<<"$short")
        read -r esecs ecpu emib < <(measure "$engine_run" "$lower" "$matrix" "$engine_exp")
        "$engine_run" "$lower" "$matrix" "$engine_exp.again" 2>"$work/phases.log" >/dev/null || true
        phases+=("| $short | $n | $esecs | $ecpu | $emib | $(sed 's/^read+graph //' "$work/phases.log") |")
    done
done
echo
echo "The engine alone (bench/engine_run.cpp: no matrix check; phases from a second run):"
echo
echo "| method | N | wall s | CPU s | peak MiB | phases |"
echo "|---|---:|---:|---:|---:|---|"
printf '%s\n' "${phases[@]}"
[ -n "${BENCH_DIR:-}" ] || rm -rf "$work"
