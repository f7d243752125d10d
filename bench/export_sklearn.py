#!/usr/bin/python3
"""export_sklearn.py OUTDIR [--shapes]: the four labelled data sets Debian's python3-sklearn
ships (iris, wine, breast cancer, digits; local files, no download) as NAME.csv
(features, no header) and NAME.truth (class per line, from 1). --shapes: instead, six
seeded generated sets of other shapes (two moons, two rings, stretched, unequal and
uneven blobs, eight blobs in 8-D)."""
import sys

import numpy as np
from sklearn import datasets



def shapes():
    X, y = datasets.make_moons(n_samples=400, noise=0.06, random_state=3)
    yield "moons", X, y
    X, y = datasets.make_circles(n_samples=400, factor=0.45, noise=0.04, random_state=3)
    yield "circles", X, y
    X, y = datasets.make_blobs(n_samples=500, random_state=170)
    yield "stretched", X @ np.array([[0.6, -0.6], [-0.4, 0.8]]), y
    X, y = datasets.make_blobs(n_samples=500, cluster_std=[1.0, 2.5, 0.5], random_state=170)
    yield "uneven", X, y
    X, y = datasets.make_blobs(n_samples=[400, 100, 40], centers=[[0, 0], [6, 0], [0, 6]], random_state=4)
    yield "unequal", X, y
    X, y = datasets.make_blobs(n_samples=1200, n_features=8, centers=8, cluster_std=1.5, random_state=11)
    yield "blobs8", X, y


def labelled():
    for name, load in [("iris", datasets.load_iris), ("wine", datasets.load_wine),
                       ("cancer", datasets.load_breast_cancer), ("digits", datasets.load_digits)]:
        d = load()
        yield name, d.data, d.target


out = sys.argv[1]
for name, X, y in (shapes() if "--shapes" in sys.argv[2:] else labelled()):
    np.savetxt(f"{out}/{name}.csv", X, delimiter=",", fmt="%.10g")
    with open(f"{out}/{name}.truth", "w") as f:
        f.write("\n".join(str(int(v) + 1) for v in y) + "\n")
