#!/usr/bin/env bash
# Times `pxc suggest` and `pxc labels --stable` on a superparamagnetic experiment of
# 4996 points and 255 temperatures: bench/suggest_bench.cpp runs the planted layout of
# 6 groups (Tmax 0.3 in 600 steps, a few minutes of run), the experiment's input lines
# are put before its records, then each command is run three times under /usr/bin/time
# (wall, user and system CPU) and once under callgrind (instructions, steady on a busy
# machine). An experiment made before in WORK_DIR is used again.
#
#   bench/suggest_speed.sh      BUILD_DIR (default build), WORK_DIR (scratch folder),
#                               CALLGRIND=0 to leave out the instruction counts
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
for command in "suggest $experiment" "labels $experiment --stable"; do
    for _ in 1 2 3; do
        /usr/bin/time -f "pxc ${command%% *}: %e s wall, %U s user + %S s system CPU, %M KiB" \
            "$pxc" $command > /dev/null
    done
    if [[ "${CALLGRIND:-1}" != 0 ]]; then
        valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.${command%% *}" "$pxc" $command \
            2>&1 >/dev/null | sed -n "s/.*I *refs: */pxc ${command%% *}: instructions /p"
    fi
done
