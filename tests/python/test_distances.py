# pxc.distances gives the matrix pxc distances writes for the same table, and refuses
# what pxc distances refuses with its messages.
import numpy as np
import pytest

import pxc

METRICS = ["euclidean", "manhattan", "chebyshev", "cosine", "correlation"]


@pytest.mark.parametrize("standardize", [False, True])
@pytest.mark.parametrize("metric", METRICS)
def test_same_matrix_as_the_command(tmp_path, pxc_cli, metric, standardize):
    rng = np.random.default_rng(7)
    X = rng.normal(size=(40, 5)) * [1, 10, 0.1, 3, 1e-3]
    np.savetxt(tmp_path / "points.csv", X, delimiter=",", fmt="%r")
    args = ["distances", "points.csv", "--metric", metric] + (["--standardize"] if standardize else [])
    pxc_cli(*args, cwd=tmp_path)
    written = np.loadtxt(tmp_path / "points_distances.txt")
    D = pxc.distances(X, metric=metric, standardize=standardize)
    assert D.dtype == np.float64 and D.shape == (40, 40)
    assert np.array_equal(D, written)  # bit for bit: the file holds shortest round trips


def test_any_layout_and_type_of_array():
    X = np.arange(12, dtype=np.int32).reshape(4, 3)
    assert np.array_equal(pxc.distances(X), pxc.distances(np.asfortranarray(X.astype(float))))


@pytest.mark.parametrize("X, kwargs, message", [
    (np.zeros((3, 2)), {"metric": "cosine"}, "row 0: all features are 0, so the cosine distance of this item is undefined"),
    ([[1, 2], [3, 3]], {"metric": "correlation"}, "row 1: all features are equal, so the correlation distance"),
    ([[1, 2], [3, 4]], {"metric": "hamming"}, "unknown metric 'hamming' (euclidean|manhattan|chebyshev|cosine|correlation)"),
    ([[1, 2], [3, np.nan]], {}, "row 1, column 1: a feature is not a finite number"),
    ([[1e308, 0], [-1e308, 0]], {"metric": "manhattan"}, "row 0: the distance to the item on row 1 is too large for a double"),
    ([1, 2, 3], {}, "a feature table is a 2-dimensional array"),
])
def test_refusals(X, kwargs, message):
    with pytest.raises(ValueError) as refused:
        pxc.distances(X, **kwargs)
    assert message in str(refused.value)
