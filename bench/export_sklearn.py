#!/usr/bin/python3
"""export_sklearn.py OUTDIR: the four labelled data sets Debian's python3-sklearn ships
(iris, wine, breast cancer, digits; local files, no download) as NAME.csv (features, no
header) and NAME.truth (class per line, from 1)."""
import sys

import numpy as np
from sklearn import datasets

out = sys.argv[1]
for name, load in [("iris", datasets.load_iris), ("wine", datasets.load_wine),
                   ("cancer", datasets.load_breast_cancer), ("digits", datasets.load_digits)]:
    d = load()
    np.savetxt(f"{out}/{name}.csv", d.data, delimiter=",", fmt="%.10g")
    with open(f"{out}/{name}.truth", "w") as f:
        f.write("\n".join(str(int(v) + 1) for v in d.target) + "\n")
