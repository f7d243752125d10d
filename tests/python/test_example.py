# The README's Python example (examples/digits.py) runs and draws its diagram, and its
# labels are those of the command line for the same experiment.
import os
import pathlib
import subprocess
import sys

import numpy as np
import pytest

import pxc
from conftest import SOURCE


def test_digits_example_draws_the_diagram(tmp_path):
    pytest.importorskip("matplotlib")
    pytest.importorskip("sklearn")
    done = subprocess.run([sys.executable, str(SOURCE / "examples" / "digits.py")], cwd=tmp_path,
                          capture_output=True, text=True, env=dict(os.environ, MPLCONFIGDIR=str(tmp_path)))
    assert done.returncode == 0, done.stderr
    assert "<pxc.Result superparamagnetic, 1797 points>" in done.stdout
    assert (tmp_path / "digits_diagram.png").read_bytes()[:4] == b"\x89PNG"


def test_estimator_labels_are_those_of_the_command(tmp_path, pxc_cli):
    sklearn = pytest.importorskip("sklearn.datasets")
    X = sklearn.load_iris().data
    np.savetxt(tmp_path / "iris.csv", X, delimiter=",", fmt="%r")
    pxc_cli("distances", "iris.csv", cwd=tmp_path)
    pxc_cli("new", "iris_distances.txt", "-o", "iris.txt", cwd=tmp_path)
    pxc_cli("run", "-q", "iris.txt", cwd=tmp_path)
    pxc_cli("labels", "iris.txt", "--stable", "-o", "stable.csv", cwd=tmp_path)
    command = np.loadtxt(tmp_path / "stable.csv", delimiter=",", skiprows=1, dtype=np.int64)[:, 1]
    numbers = sorted(set(command.tolist()) - {0})
    assert numbers, "the iris run has stable clusters"
    expected = np.array([numbers.index(c) if c else -1 for c in command])
    assert np.array_equal(pxc.SPC().fit_predict(X), expected)
