#!/usr/bin/python3
"""Clusters the 1797 handwritten digits of scikit-learn (8 x 8 pixels each) with the
Python module pxc and plots the cluster-size diagram: every cluster at every
temperature, the suggested temperature marked. Writes digits_diagram.png."""
import matplotlib

matplotlib.use("Agg")  # a file, no window; leave this out in a notebook
import matplotlib.pyplot as plt
import numpy as np
from sklearn.datasets import load_digits
from sklearn.metrics import adjusted_rand_score

import pxc

X, digit = load_digits(return_X_y=True)
spc = pxc.SPC()                 # the parameters of pxc new, e.g. pxc.SPC(k=10, mins=20)
labels = spc.fit_predict(X)     # stable clusters 0 ... n-1, -1 for points in none
result = spc.result_
print(result)
print(f"{labels.max() + 1} clusters, {np.sum(labels < 0)} of {len(labels)} points in none")
assigned = labels >= 0
print(f"adjusted Rand index against the digits, assigned points: "
      f"{adjusted_rand_score(digit[assigned], labels[assigned]):.3f}")
suggestion = result.suggest()
print("suggested temperature", suggestion["temperature"] + ":", suggestion["reasons"][0])

for T, sizes in zip(result.temperatures, result.cluster_sizes):
    sizes = sizes[sizes > 0]
    plt.scatter(np.full(len(sizes), T), sizes, s=6, color="tab:blue")
plt.axvline(float(suggestion["temperature"]), color="tab:red", linewidth=1, label="suggested")
plt.yscale("log")
plt.xlabel("temperature")
plt.ylabel("cluster size (points)")
plt.title("Digits: cluster sizes by temperature")
plt.legend()
plt.savefig("digits_diagram.png", dpi=120)
print("diagram: digits_diagram.png")
