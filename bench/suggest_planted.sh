#!/usr/bin/env bash
# The suggested temperature on 53 seeded planted layouts (bench/suggest_study.cpp, the
# default parameters): the 9 of the table test, 36 of 200 to 500 points with 2 to 7
# groups in 2 to 10 dimensions, 8 of 1000 to 1800 points with 8 to 12 groups. One line
# per layout, then how many layouts have a temperature at 0.95 or more, how many of
# those the suggestion brings to 0.9, and how many suggestions reach 0.85 of the best.
#
#   bench/suggest_planted.sh      BUILD_DIR (default build), WORK_DIR (scratch folder)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-build}"
[[ "$build" = /* ]] || build="$root/$build"
work="${WORK_DIR:-$(mktemp -d "${TMPDIR:-/tmp}/pxc-planted.XXXXXX")}"
mkdir -p "$work"
study="$work/suggest_study"
"${CXX:-c++}" -O2 -std=c++17 -I"$root/src" -I"$root/tests" "$root/bench/suggest_study.cpp" \
    "$build/src/files/libpxc_files.a" "$build/src/engine/libpxc_engine.a" \
    "$build/src/engine/libpxc_random.a" -lpthread -o "$study"

# seed dims groups points noise
layouts="
10 3 5 270 0.03
38 4 4 206 0.05
39 5 5 343 0.0
67 6 4 279 0.03
49 6 3 413 0.03
58 6 6 346 0.03
77 7 2 349 0.05
59 7 6 483 0.05
19 3 3 203 0.03
100 7 3 402 0.05
101 2 2 474 0.0
102 7 6 229 0.05
103 5 2 244 0.03
104 8 2 323 0.0
105 10 5 230 0.05
106 3 3 498 0.0
107 8 2 313 0.0
108 10 3 348 0.03
109 4 6 260 0.05
110 6 6 292 0.0
111 5 4 249 0.05
112 3 6 230 0.05
113 5 5 472 0.03
114 7 5 499 0.03
115 7 4 327 0.0
116 5 2 494 0.03
117 10 5 375 0.05
118 9 4 237 0.0
119 10 5 284 0.03
120 4 5 415 0.0
121 3 6 493 0.03
122 7 7 379 0.05
123 9 6 433 0.0
124 3 4 442 0.05
125 3 2 358 0.05
126 9 4 397 0.05
127 7 2 436 0.03
128 4 6 259 0.03
129 2 3 347 0.0
130 5 5 400 0.03
131 3 3 429 0.03
132 10 4 270 0.03
133 10 4 412 0.03
134 8 3 277 0.0
135 4 3 318 0.05
200 5 8 1496 0.0
201 6 10 1004 0.0
202 7 12 1378 0.03
203 5 12 1632 0.0
204 7 12 1401 0.03
205 7 11 1106 0.03
206 9 11 1063 0.0
207 4 9 1451 0.0
"
while read -r seed dims groups points noise; do
    if [ -n "$seed" ]; then "$study" "$work" "$seed" "$dims" "$groups" "$points" "$noise"; fi
done <<<"$layouts" | tee "$work/table.txt"
awk '{ split($7, s, "="); split($9, b, "="); n++; if (b[2] >= 0.95) { j++; if (s[2] >= 0.9) p++ }
       if (s[2] >= 0.85 * b[2]) r++ }
     END { printf "%d layouts; %d with a temperature at 0.95 or more, %d of them at 0.9 or more at the suggestion; %d suggestions at 0.85 of the best or more\n", n, j, p, r }' \
    "$work/table.txt"
[ -n "${WORK_DIR:-}" ] || rm -rf "$work"
