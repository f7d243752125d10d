# pxc.SPC in scikit-learn's estimator shape: parameters, fit on features or on a
# precomputed matrix, and labels in scikit-learn's numbering.
import numpy as np
import pytest

import pxc


@pytest.fixture
def groups():
    """Three well separated groups of 25 points in the plane, and one point far away."""
    rng = np.random.default_rng(3)
    centres = np.array([[0, 0], [10, 0], [0, 10]])
    X = np.concatenate([c + rng.normal(scale=0.8, size=(25, 2)) for c in centres] + [[[40, 40]]])
    return X


def test_parameters_round_trip():
    spc = pxc.SPC(k=8, mins=10)
    params = spc.get_params()
    assert params["k"] == 8 and params["mins"] == 10 and params["metric"] == "euclidean"
    assert spc.set_params(q=20, metric="manhattan") is spc
    assert spc.get_params()["q"] == 20 and spc.metric == "manhattan"
    assert pxc.SPC(**spc.get_params()).get_params() == spc.get_params()
    with pytest.raises(ValueError, match="invalid parameter 'speed'"):
        spc.set_params(speed=1)


def test_labels_follow_scikit_learn_numbering(groups):
    spc = pxc.SPC(mins=10)
    labels = spc.fit_predict(groups)
    assert labels is spc.labels_ and labels.shape == (76,)
    found = sorted(set(labels.tolist()) - {-1})
    assert found == list(range(len(found))) and len(found) == 3
    assert labels[-1] == -1  # the lone point belongs to no cluster
    # Each group is one cluster (points at its rim may stay unassigned).
    for group in range(3):
        members = labels[25 * group:25 * (group + 1)]
        assert len(set(members[members >= 0].tolist())) == 1 and (members >= 0).sum() >= 15


def test_stable_clusters_where_the_run_has_them_else_the_suggestion(groups):
    spc = pxc.SPC(mins=10).fit(groups)
    stable = spc.result_.stable_labels()
    if stable.any():
        expected = stable
        assert spc.temperature_ is None
    else:
        expected = spc.result_.labels(spc.temperature_)
    numbers = sorted(set(expected.tolist()) - {0})
    assert np.array_equal(spc.labels_, np.array([numbers.index(c) if c else -1 for c in expected]))


def test_precomputed_matrix_gives_the_same_labels(groups):
    from_features = pxc.SPC(mins=10, metric="manhattan").fit_predict(groups)
    D = pxc.distances(groups, metric="manhattan")
    assert np.array_equal(pxc.SPC(mins=10, metric="precomputed").fit_predict(D), from_features)
