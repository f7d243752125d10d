# pxc.run on a distance matrix: the records of pxc run, the files pxc run --again and
# pxc labels take up, runs in two threads, Ctrl-C, progress and refusals.
import os
import signal
import threading

import numpy as np
import pytest

import pxc
from conftest import records

METHODS = ["superparamagnetic", "sequential"]


def command_records(pxc_cli, example, tmp_path, method, **options):
    """The records pxc run writes for the 60-point example with these parameters."""
    example("three_groups_60.txt")
    (tmp_path / "cli.txt").unlink(missing_ok=True)
    args = ["new", "three_groups_60.txt", "--method", method, "-o", "cli.txt"]
    for name, value in options.items():
        args += ["--" + name.replace("_", "-"), str(value)]
    pxc_cli(*args, cwd=tmp_path)
    pxc_cli("run", "-q", "cli.txt", cwd=tmp_path)
    return records((tmp_path / "cli.txt").read_text())


@pytest.mark.parametrize("method", METHODS)
def test_records_of_the_command(matrix60, pxc_cli, example, tmp_path, method):
    result = pxc.run(matrix60, method, k=6, mins=8)
    assert records(result.experiment_text) == command_records(pxc_cli, example, tmp_path, method, k=6, mins=8)
    assert result.experiment is None and result.points == 60


@pytest.mark.parametrize("method", METHODS)
def test_experiment_is_run_again_by_the_command_to_the_same_bytes(matrix60, pxc_cli, tmp_path, method):
    experiment = tmp_path / "notebook.txt"
    result = pxc.run(matrix60, method, experiment=experiment, k=7, threshold=0.65)
    written = experiment.read_bytes()
    assert written.decode() == result.experiment_text
    lines = written.decode().splitlines()
    assert lines[13] == "notebook_matrix.txt" and lines[1] == "7" and lines[6] == "0.65"
    assert np.array_equal(np.loadtxt(tmp_path / "notebook_matrix.txt"), matrix60)
    pxc_cli("run", "-q", "--again", "notebook.txt", cwd=tmp_path)
    assert experiment.read_bytes() == written


def test_labels_equal_those_of_the_command(matrix60, pxc_cli, tmp_path):
    result = pxc.run(matrix60, experiment=tmp_path / "e.txt", mins=5)
    for T in [result.suggest()["temperature"], result.temperature_texts[-1]]:
        pxc_cli("labels", "e.txt", T, "-o", "labels.csv", cwd=tmp_path)
        csv = np.loadtxt(tmp_path / "labels.csv", delimiter=",", skiprows=1, dtype=np.int64)
        assert np.array_equal(result.labels(T), csv[:, 1])
        assert np.array_equal(result.labels(float(T)), csv[:, 1])


def test_stable_labels_equal_those_of_the_command(matrix60, pxc_cli, tmp_path):
    result = pxc.run(matrix60, experiment=tmp_path / "s.txt", mins=5)
    pxc_cli("labels", "s.txt", "--stable", "-o", "stable.csv", cwd=tmp_path)
    csv = np.loadtxt(tmp_path / "stable.csv", delimiter=",", skiprows=1, dtype=np.int64)
    stable = result.stable_labels()
    assert stable.any() and np.array_equal(stable, csv[:, 1])
    clusters = result.stable_clusters()
    assert [c["size"] for c in clusters] == [int((stable == c["number"]).sum()) for c in clusters]
    assert all(stable[c["first_point"]] == c["number"] for c in clusters)


def test_tree_labels_equal_those_of_the_command(matrix60, pxc_cli, tmp_path):
    result = pxc.run(matrix60, "sequential", experiment=tmp_path / "t.txt")
    pxc_cli("labels", "t.txt", "-o", "labels.csv", cwd=tmp_path)
    csv = np.loadtxt(tmp_path / "labels.csv", delimiter=",", skiprows=1, dtype=np.int64)
    assert np.array_equal(result.labels(), csv[:, 1])


def test_superparamagnetic_result(matrix60):
    result = pxc.run(matrix60, mins=5, nt_steps=50)
    T = len(result.temperature_texts)
    assert result.label_history.shape == (60, T) and len(result.temperatures) == T
    assert [f"{t:f}" for t in result.temperatures] == result.temperature_texts
    for t, sizes in enumerate(result.cluster_sizes):
        counted = np.bincount(result.label_history[:, t], minlength=len(sizes) + 1)[1:]
        assert np.array_equal(counted, sizes)
    suggestion = result.suggest()
    assert suggestion["temperature"] in result.temperature_texts
    labels = result.labels()
    assert sorted(np.bincount(labels[labels > 0])[1:][np.bincount(labels[labels > 0])[1:] > 0],
                  reverse=True) == suggestion["cluster_sizes"]
    assert result.parameters["mins"] == 5 and result.parameters["nt_steps"] == 50
    assert result.map().shape == (60, 2)


def test_sequential_tree_nodes_hold_the_points_of_their_children(matrix60):
    nodes = {node["node"]: node for node in pxc.run(matrix60, "sequential").tree()}
    assert nodes[0]["size"] == 60 and list(nodes[0]["points"]) == list(range(60))
    for number, node in nodes.items():
        assert len(node["points"]) == node["size"]
        children = [nodes[c] for c in (10 * number + 1, 10 * number + 2) if c in nodes]
        assert node["leaf"] == (not children)
        if children:
            assert sorted(np.concatenate([c["points"] for c in children])) == list(node["points"])


def test_two_runs_in_two_threads_give_the_records_of_two_processes(matrix60, pxc_cli, example, tmp_path):
    settings = [("superparamagnetic", {"k": 5, "mins": 6}), ("superparamagnetic", {"k": 8, "mc": 120})]
    results = [None, None]

    def work(i):
        method, params = settings[i]
        results[i] = pxc.run(matrix60, method, **params)

    threads = [threading.Thread(target=work, args=(i,)) for i in range(2)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    for i, (method, params) in enumerate(settings):
        assert records(results[i].experiment_text) == command_records(pxc_cli, example, tmp_path, method, **params)


def test_progress_reaches_the_callback():
    events = []
    rng = np.random.default_rng(1)
    D = pxc.distances(rng.normal(size=(30, 2)))
    pxc.run(D, nt_steps=20, progress=events.append)
    steps = [e["step"] for e in events if e["kind"] == "temperature"]
    assert steps[:3] == [1, 2, 3]
    nodes = []
    pxc.run(D, "sequential", progress=nodes.append)
    assert any(e["kind"] == "node" and e["node"] == 0 and e["points"] == 30 for e in nodes)


@pytest.mark.parametrize("method", METHODS)
def test_ctrl_c_stops_the_run_and_leaves_the_input_lines(matrix60, tmp_path, method):
    experiment = tmp_path / "stopped.txt"

    def interrupt(event):
        os.kill(os.getpid(), signal.SIGINT)

    with pytest.raises(KeyboardInterrupt):
        pxc.run(matrix60, method, experiment=experiment, progress=interrupt)
    assert len(experiment.read_text().splitlines()) == 16
    assert not (tmp_path / "stopped.txt.lock").exists()


def test_an_exception_of_the_callback_stops_the_run(matrix60):
    def fail(event):
        raise RuntimeError("enough")

    with pytest.raises(RuntimeError, match="enough"):
        pxc.run(matrix60, progress=fail)


@pytest.mark.parametrize("D, kwargs, error, message", [
    (np.zeros((3, 3)), {"k": 0}, ValueError, "Value 'k nearest neighbors' should be greater or equal 1."),
    (np.zeros((3, 3)), {"tmin": 2.0, "tmax": 1.0}, ValueError, "Value 'T_max' should be greater than 'T_min'."),
    (np.zeros((3, 3)), {"speed": 1}, TypeError, "unknown parameter 'speed'"),
    (np.zeros((3, 3)), {"k": True}, TypeError, "parameter k takes a number"),
    (np.zeros((3, 4)), {}, ValueError, "a distance matrix is a square 2-dimensional array"),
    (np.array([[0, np.inf], [1, 0]]), {}, ValueError, "distance matrix row 0, column 1: inf is not a finite number"),
    (np.zeros((5001, 5001)), {}, ValueError,
     "The expected number of points, NP = 5001 exceeds the maximal allowable number of points, maxindex = 5000"),
])
def test_refusals(D, kwargs, error, message):
    with pytest.raises(error) as refused:
        pxc.run(D, **kwargs)
    assert message in str(refused.value)


def test_an_experiment_with_results_is_never_replaced(matrix60, tmp_path):
    experiment = tmp_path / "kept.txt"
    pxc.run(matrix60, experiment=experiment)
    before = experiment.read_bytes()
    with pytest.raises(ValueError, match="holds the results of a run"):
        pxc.run(matrix60, experiment=experiment, force=True)
    with pytest.raises(ValueError, match="pass force=True"):
        pxc.run(matrix60, experiment=tmp_path / "other.txt", k=3) if (tmp_path / "other_matrix.txt").write_text("x") else None
    assert experiment.read_bytes() == before
    assert (tmp_path / "other_matrix.txt").read_text() == "x"
