# pxc.run on a feature table: up to 5000 items on the matrix of pxc.distances, beyond
# that on the neighbour graph pxc neighbours makes, run as pxc run runs a graph file;
# the estimator on such a table; refusals.
import numpy as np
import pytest

import pxc
from conftest import records

LIMIT = pxc._core.max_points


def groups(items, seed=3):
    """Three well-apart Gaussian groups in 4 dimensions; the group of every row."""
    rng = np.random.default_rng(seed)
    truth = np.arange(items) * 3 // items
    centres = np.array([[0.0, 0, 0, 0], [12, 0, 0, 0], [0, 12, 0, 0]])
    return centres[truth] + rng.normal(size=(items, 4)), truth


@pytest.fixture(scope="module")
def large():
    return groups(LIMIT + 400)


def test_beyond_the_matrix_limit_the_command_lines_graph_and_records(large, pxc_cli, tmp_path):
    X, _ = large
    np.savetxt(tmp_path / "table.csv", X, delimiter=",", fmt="%.17g")
    result = pxc.run(X, metric="euclidean", experiment=tmp_path / "big.txt", k=6)
    written = (tmp_path / "big.txt").read_bytes()
    assert written.decode() == result.experiment_text
    assert written.decode().splitlines()[13] == "big_neighbours.txt"

    # The graph pxc neighbours writes for the same table, but for the source it names.
    pxc_cli("neighbours", "table.csv", "--k", "6", "-o", "cli_neighbours.txt", cwd=tmp_path)
    ours = (tmp_path / "big_neighbours.txt").read_text().splitlines()
    theirs = (tmp_path / "cli_neighbours.txt").read_text().splitlines()
    assert ours[8] == "source (array)" and theirs[8] == "source table.csv"
    assert ours[:8] + ours[9:] == theirs[:8] + theirs[9:]

    # pxc run on the command's graph gives the same records.
    pxc_cli("new", "cli_neighbours.txt", "--k", "6", "-o", "cli.txt", cwd=tmp_path)
    pxc_cli("run", "-q", "cli.txt", cwd=tmp_path)
    assert records(result.experiment_text) == records((tmp_path / "cli.txt").read_text())
    pxc_cli("run", "-q", "--again", "big.txt", cwd=tmp_path)
    assert (tmp_path / "big.txt").read_bytes() == written


def test_beyond_the_matrix_limit_the_groups_are_found_and_nothing_is_left(large, tmp_path, monkeypatch):
    X, truth = large
    monkeypatch.setenv("TMPDIR", str(tmp_path))
    result = pxc.run(X, metric="euclidean", k=6)
    assert result.points == len(X) and result.experiment is None
    assert list(tmp_path.iterdir()) == []
    labels = result.labels()
    assert len(np.unique(labels[labels > 0])) == 3
    for group in range(3):
        assert len(np.unique(labels[truth == group])) == 1
    with pytest.raises(ValueError, match="no distance matrix"):
        result.map()

    estimator = pxc.SPC(k=6)
    found = estimator.fit_predict(X)
    assert estimator.result_.points == len(X)
    assert len(np.unique(found[found >= 0])) == 3


def test_up_to_the_limit_the_matrix_of_the_table_is_run():
    X, _ = groups(120)
    for metric, standardize in [("euclidean", False), ("manhattan", True)]:
        on_table = pxc.run(X, metric=metric, standardize=standardize, mins=10)
        on_matrix = pxc.run(pxc.distances(X, metric, standardize), mins=10)
        assert records(on_table.experiment_text) == records(on_matrix.experiment_text)
        assert on_table.map().shape == (120, 2)


@pytest.mark.parametrize("X, kwargs, message", [
    (None, {"method": "sequential"}, "Sequential clustering needs a distance matrix"),
    (None, {"metric": "hamming"}, "unknown metric 'hamming'"),
    (None, {"k": 0}, "k nearest neighbors"),
    (np.full((LIMIT + 1, 2), np.nan), {}, "row 0, column 0: a feature is not a finite number"),
])
def test_refusals_beyond_the_limit(large, X, kwargs, message, tmp_path):
    X = large[0] if X is None else X
    options = {"metric": "euclidean", **kwargs}
    with pytest.raises(ValueError, match=message):
        pxc.run(X, experiment=tmp_path / "refused.txt", **options)
    assert list(tmp_path.iterdir()) == []
