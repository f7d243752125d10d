#!/usr/bin/env bash
# Times `pxc suggest` and `pxc labels --stable` on a superparamagnetic experiment of
# 4996 points and 255 temperatures: bench/suggest_bench.cpp runs the planted layout of
# 6 groups (Tmax 0.3 in 600 steps, a few minutes of run), the experiment's input lines
# are put before its records, then each command is run RUNS times under /usr/bin/time
# (wall, user and system CPU of each run, then the medians) and once under callgrind
# (instructions, steady on a busy machine). An experiment made before in WORK_DIR is
# used again.
#
#   bench/suggest_speed.sh      BUILD_DIR (default build), WORK_DIR (scratch folder),
#                               RUNS (default 5), CALLGRIND=0 to leave out the
#                               instruction counts
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-build}"
[[ "$build" = /* ]] || build="$root/$build"
work="${WORK_DIR:-/tmp/pxc-suggest-speed}"
mkdir -p "$work"
pxc="$build/bin/pxc"
experiment="$work/exp.txt"

if [[ ! -s "$experiment" ]]; then
    "${CXX:-c++}" -O2 -std=c++17 -I"$root/src" -I"$root/tests" "$root/bench/suggest_bench.cpp" \
        "$build/src/files/libpxc_files.a" "$build/src/engine/libpxc_engine.a" \
        "$build/src/engine/libpxc_random.a" -lpthread -o "$work/suggest_bench"
    "$work/suggest_bench" "$work"
    { printf '[Input]\n5\n15\n4\n10\n200\n0.7\n0\n0.3\n600\n0.001\n5\n[Matrix]\n%s\nSuperparamagnetic Clustering\n' \
          "$work/bench_matrix.txt"
      cat "$work/bench_exp.txt"; } > "$experiment.part"
    mv "$experiment.part" "$experiment"
fi

echo "$(grep -c '' "$experiment") lines in $experiment; load average $(cut -d' ' -f1-3 /proc/loadavg)"
runs="${RUNS:-5}"
for command in "suggest $experiment" "labels $experiment --stable"; do
    name="pxc ${command%% *}"
    times="$work/times.${command%% *}"
    : > "$times"
    for _ in $(seq "$runs"); do
        /usr/bin/time -a -o "$times" -f "%e %U %S %M" "$pxc" $command > /dev/null
    done
    # Each run's wall and CPU (user + system) seconds, then the medians.
    awk -v name="$name" '{ wall[NR] = $1; cpu[NR] = $2 + $3; printf "%s: %.2f s wall, %.2f s user + %.2f s system CPU, %d KiB\n", name, $1, $2, $3, $4 }
        function median(v, n,   i, j, t) {
            for (i = 2; i <= n; ++i) for (j = i; j > 1 && v[j - 1] > v[j]; --j) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
            return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
        }
        END { printf "%s: median of %d runs: %.2f s CPU (user + system), %.2f s wall\n", name, NR, median(cpu, NR), median(wall, NR) }' "$times"
    if [[ "${CALLGRIND:-1}" != 0 ]]; then
        valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.${command%% *}" "$pxc" $command \
            2>&1 >/dev/null | sed -n "s/.*I *refs: */$name: instructions /p"
    fi
done
