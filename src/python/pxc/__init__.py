"""PXC-Clustering Tool on NumPy arrays.

Superparamagnetic and sequential clustering of points given by their distances, with
the engine, checks and messages of the command-line runner ``pxc`` and the desktop
program ``pxc-gui``::

    import pxc
    D = pxc.distances(X)                  # (N, N) distances of the rows of X
    result = pxc.run(D, k=10, mins=20)    # the records of a superparamagnetic run
    result = pxc.run(X, metric="euclidean", k=10)  # features; beyond 5000 rows on a neighbour graph
    labels = result.labels(result.suggest()["temperature"])
    labels = pxc.SPC(k=10).fit_predict(X) # scikit-learn's estimator shape

Parameters carry the names of ``pxc new``: k, mins, min_steps, q, mc, threshold, tmin,
tmax, nt_steps, delta_tmin, tolerance.
"""
import numpy as np

from . import _core

__version__ = _core.__version__
__all__ = ["distances", "run", "Result", "SPC", "PARAMETERS"]

# The parameters of a run, in the order of the experiment file.
PARAMETERS = ("k", "mins", "min_steps", "q", "mc", "threshold", "tmin", "tmax", "nt_steps",
              "delta_tmin", "tolerance")

_METHODS = ("superparamagnetic", "sequential")


def distances(X, metric="euclidean", standardize=False):
    """The (N, N) float64 distance matrix of the N rows of the feature table X, as
    ``pxc distances`` computes it: metric euclidean, manhattan, chebyshev, cosine or
    correlation; standardize scales every column to mean 0 and standard deviation 1
    first."""
    return _core.distances(X, metric, bool(standardize))


def _parameter_text(name, value):
    # The text a parameter file holds: integers as written, reals in the shortest form
    # that reads back as the same double, texts as given (checked as Save checks them).
    if isinstance(value, (bool, np.bool_)):
        raise TypeError(f"parameter {name} takes a number, not {value!r}")
    if isinstance(value, (int, np.integer)):
        return str(int(value))
    if isinstance(value, (float, np.floating)):
        return repr(float(value))
    if isinstance(value, str):
        return value
    raise TypeError(f"parameter {name} takes a number, not {value!r}")


def _parameter_texts(params):
    unknown = [name for name in params if name not in PARAMETERS]
    if unknown:
        raise TypeError(f"unknown parameter {unknown[0]!r} (parameters: {', '.join(PARAMETERS)})")
    return [(name, _parameter_text(name, value)) for name, value in params.items()]


class Result:
    """The records of one run, read as the desktop program reads them.

    Superparamagnetic runs: ``temperatures`` (float64), ``temperature_texts`` (as pxc
    lists them), ``cluster_sizes`` (one array per temperature, sizes of labels 1, 2,
    ...), ``label_history`` ((N, T) cluster labels), ``suggest()``, ``labels(T)``,
    ``stable_labels()``, ``stable_clusters()``.
    Sequential runs: ``tree()`` (nodes with their points), ``labels()`` (the leaf of
    every point). Both: ``map()``, ``parameters``, ``experiment`` (the file, or None).
    """

    def __init__(self, core, D):
        self._core = core
        self._D = D

    method = property(lambda self: self._core.method)
    parameters = property(lambda self: self._core.parameters)
    experiment = property(lambda self: self._core.experiment or None)
    points = property(lambda self: self._core.points)
    temperatures = property(lambda self: self._core.temperatures)
    temperature_texts = property(lambda self: self._core.temperature_texts)
    cluster_sizes = property(lambda self: self._core.cluster_sizes)
    label_history = property(lambda self: self._core.label_history)
    experiment_text = property(lambda self: self._core.experiment_text)

    def suggest(self):
        """The suggested temperature as ``pxc suggest`` finds it: a dict with
        temperature (text), index, cluster_sizes, points_in_clusters, range, reasons."""
        return self._core.suggest()

    def labels(self, temperature=None, min_size=-1):
        """One cluster number per point, as ``pxc labels`` writes them (0: in no
        cluster of at least min_size points; default the run's mins, 1 for a tree).
        Superparamagnetic: at a temperature (text as listed, or a number; default
        the suggested one). Sequential: the tree leaf of each point."""
        if self.method == "sequential":
            if temperature is not None:
                raise ValueError("a sequential run has no temperature to choose")
            return self._core.tree_labels(min_size)
        if temperature is None:
            temperature = self.suggest()["temperature"]
        return self._core.labels(temperature, min_size)

    def stable_labels(self):
        """The stable clusters taken across temperatures, one number per point as
        ``pxc labels --stable`` writes them: clusters 1, 2, ... by their first point,
        0 for points in none."""
        return self._core.stable_labels()

    def stable_clusters(self):
        """The stable clusters: one dict each with number, size, first_point (from 0)
        and the temperatures first, last and taken (as listed)."""
        return self._core.stable_clusters()

    def tree(self):
        """The clustering tree of a sequential run in record order: one dict per node
        with node, size, T_ferro, T_cl or s_T, leaf, and points (row numbers from 0)."""
        return self._core.tree()

    def map(self):
        """The points placed in the plane by their distances (classical scaling), as
        ``pxc map`` places them: an (N, 2) array. Runs on a distance matrix only."""
        if self._D is None:
            raise ValueError("a run on a neighbour graph has no distance matrix to place its points by")
        return _core.map_points(self._D)

    def __repr__(self):
        where = f", experiment={self.experiment!r}" if self.experiment else ""
        return f"<pxc.Result {self.method}, {self.points} points{where}>"


def run(D, method="superparamagnetic", *, metric=None, standardize=False, experiment=None, force=False,
        progress=None, **params):
    """Clusters points and returns the Result.

    D is the (N, N) distance matrix of the points (N at most 5000), or, with metric
    given, a feature table X (one row per item): its distances by that metric
    (euclidean, manhattan, chebyshev, cosine, correlation; standardize scales every
    column to mean 0 and standard deviation 1 first). A table of at most 5000 items
    runs on the matrix of ``pxc.distances``; a larger one on the neighbour graph that
    ``pxc neighbours`` makes (each item's k nearest neighbours, k the run's), as
    ``pxc run`` runs a graph file (superparamagnetic clustering only).

    Parameters as ``pxc new`` names them (k, mins, min_steps, q, mc, threshold, tmin,
    tmax, nt_steps, delta_tmin, tolerance); the others keep their defaults.
    experiment: an experiment file to write and run: its matrix goes beside it as
    <stem>_matrix.txt (a graph as <stem>_neighbours.txt), so ``pxc run --again`` and
    pxc-gui take up the run; existing files are replaced only with force=True (never
    one holding results).
    progress: called with a dict per temperature ({"kind": "temperature", "T", "step"}),
    tree node ({"kind": "node", "node", "points"}) and status text.
    The GIL is released while the run goes on; Ctrl-C stops it (KeyboardInterrupt) and
    leaves an experiment file at its 16 input lines.
    """
    if method not in _METHODS:
        raise ValueError(f"unknown method {method!r} ({'|'.join(_METHODS)})")
    texts = _parameter_texts(params)
    experiment = "" if experiment is None else str(experiment)
    if metric is not None:
        X = np.ascontiguousarray(D, dtype=np.float64)
        if X.ndim == 2 and X.shape[0] > _core.max_points:
            core = _core.run_features(X, str(metric), bool(standardize), method, texts, experiment, bool(force),
                                      progress)
            return Result(core, None)
        D = distances(X, metric, standardize)
    D = np.ascontiguousarray(D, dtype=np.float64)
    core = _core.run(D, method, texts, experiment, bool(force), progress)
    return Result(core, D)


class SPC:
    """Superparamagnetic clustering in scikit-learn's estimator shape.

    ``SPC(k=10, mins=20).fit(X)`` clusters the rows of X (distances by ``metric``, on
    the neighbour graph beyond 5000 rows as ``run`` does; or X itself as a distance
    matrix with metric="precomputed"); ``labels_`` holds one
    cluster per row: the stable clusters taken across temperatures where the run has
    any, else the clusters of at least mins points at the suggested temperature;
    numbered 0 ... n-1 in the order of the run's numbers, -1 for points in none.
    ``result_`` is the whole Result, ``temperature_`` the suggested temperature when
    it was used (None for the stable clusters).
    """

    def __init__(self, k=5, mins=15, q=10, mc=200, threshold=0.7, tmin=0.0, tmax=1.0,
                 nt_steps=110, metric="euclidean", standardize=False):
        self.k = k
        self.mins = mins
        self.q = q
        self.mc = mc
        self.threshold = threshold
        self.tmin = tmin
        self.tmax = tmax
        self.nt_steps = nt_steps
        self.metric = metric
        self.standardize = standardize

    _RUN_PARAMETERS = ("k", "mins", "q", "mc", "threshold", "tmin", "tmax", "nt_steps")

    def get_params(self, deep=True):
        return {name: getattr(self, name) for name in self._RUN_PARAMETERS + ("metric", "standardize")}

    def set_params(self, **params):
        valid = self.get_params()
        for name, value in params.items():
            if name not in valid:
                raise ValueError(f"invalid parameter {name!r} for estimator SPC")
            setattr(self, name, value)
        return self

    def fit(self, X, y=None):
        params = {name: getattr(self, name) for name in self._RUN_PARAMETERS}
        if self.metric == "precomputed":
            result = run(X, **params)
        else:
            result = run(X, metric=self.metric, standardize=self.standardize, **params)
        self.result_ = result
        stable = result.stable_labels()
        if stable.any():
            self.temperature_ = None
            self.labels_ = _sklearn_labels(stable)
        else:
            self.temperature_ = result.suggest()["temperature"]
            self.labels_ = _sklearn_labels(result.labels(self.temperature_))
        return self

    def fit_predict(self, X, y=None):
        return self.fit(X).labels_

    def __repr__(self):
        changed = {k: v for k, v in self.get_params().items() if v != SPC().get_params()[k]}
        return "SPC(" + ", ".join(f"{k}={v!r}" for k, v in changed.items()) + ")"


def _sklearn_labels(clusters):
    # pxc numbers clusters by the evaluation's order, 0 for none; scikit-learn's
    # convention is 0 ... n-1 and -1 for points in no cluster.
    clusters = np.asarray(clusters)
    numbers = np.unique(clusters[clusters != 0])
    out = np.full(clusters.shape, -1, dtype=np.int64)
    out[clusters != 0] = np.searchsorted(numbers, clusters[clusters != 0])
    return out
