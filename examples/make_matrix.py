#!/usr/bin/env python3
"""Writes a distance matrix of points in a few 2-D groups (deterministic).

usage: make_matrix.py POINTS GROUPS OUTPUT [SEED]

The points of each group are spread uniformly in a square of side 1 around the
group's centre; the centres lie on a circle of radius 4. Values are the Euclidean
distances with four decimals, one row per line, separated by single blanks.
"""
import math
import random
import sys


def main():
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__)
    n, groups, out = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
    rng = random.Random(int(sys.argv[4]) if len(sys.argv) == 5 else 1)
    points = []
    for i in range(n):
        g = i * groups // n
        cx = 4 * math.cos(2 * math.pi * g / groups)
        cy = 4 * math.sin(2 * math.pi * g / groups)
        points.append((cx + rng.uniform(-0.5, 0.5), cy + rng.uniform(-0.5, 0.5)))
    with open(out, "w", newline="\n") as f:
        for x, y in points:
            f.write(" ".join("%.4f" % math.hypot(x - u, y - v) for u, v in points))
            f.write("\n")


if __name__ == "__main__":
    main()
