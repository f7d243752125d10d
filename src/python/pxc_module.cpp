// The extension `pxc._core`: NumPy arrays in and out of the actions and readers that
// pxc and pxc-gui use. The Python package around it (pxc/__init__.py) gives the
// keyword interfaces; this file only converts and hands over.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include "actions/MatrixRun.h"
#include "engine/PointMap.h"
#include "files/PointsDistances.h"
#include "pxc_config.h"
#include "python/PythonProgress.h"
#include "python/RunResult.h"

namespace py = pybind11;

namespace pxc::python {

namespace {

using DoubleArray = py::array_t<double, py::array::c_style | py::array::forcecast>;

// The lines of a refusal as one exception text.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

// Returns the side n after making sure that D is n x n, which run and mapPoints rely on when they
// read the bare data pointer. The number of dimensions is tested first because shape(1) exists
// only from two dimensions on. The message shows the shape as Python prints it, such as (3, 4).
int squareSide(const DoubleArray& D) {
    if (D.ndim() != 2 || D.shape(0) != D.shape(1))
        throw py::value_error("a distance matrix is a square 2-dimensional array, not one of shape " +
                              py::str(py::tuple(py::cast(std::vector<py::ssize_t>(D.shape(), D.shape() + D.ndim()))))
                                  .cast<std::string>());
    return static_cast<int>(D.shape(0));
}

// The rows of X as a feature table; a value that is not a finite number is refused.
FeatureTable featureTable(const DoubleArray& X) {
    if (X.ndim() != 2) throw py::value_error("a feature table is a 2-dimensional array (items x features)");
    FeatureTable table;
    table.items = static_cast<int>(X.shape(0));
    table.features = static_cast<int>(X.shape(1));
    // DoubleArray forces C order and doubles, so the values lie row after row and can be copied in
    // one go. The table then owns its values and no longer depends on the Python array.
    table.values.assign(X.data(), X.data() + X.size());
    // The flat index gives the place back: with 3 features, k = 7 is row 2, column 1, both from 0.
    // Without features there are no values, so the division by zero is not reached.
    for (std::size_t k = 0; k < table.values.size(); ++k)
        if (!std::isfinite(table.values[k]))
            throw py::value_error("row " + std::to_string(k / table.features) + ", column " +
                                  std::to_string(k % table.features) + ": a feature is not a finite number");
    return table;
}

// Arguments are checked and the result array is made while the GIL is held; the calculation itself
// sees a C++ table and a plain pointer.
py::array_t<double> distances(const DoubleArray& X, const std::string& metric, bool standardize) {
    PointsDistancesRequest request;
    if (!distanceMetricFromName(metric, request.metric))
        throw py::value_error("unknown metric '" + metric + "' (" + distanceMetricNames() + ")");
    request.standardize = standardize;
    FeatureTable table = featureTable(X);
    py::array_t<double> out({static_cast<py::ssize_t>(table.items), static_cast<py::ssize_t>(table.items)});
    double* to = out.mutable_data();
    std::string error;
    bool ok = false;
    {
        // Other Python threads can run during the calculation. The inner block ends the release
        // before `out` is handed back, so no Python object may be touched inside it.
        py::gil_scoped_release release;
        ok = pointsDistanceMatrix(std::move(table), request, to, error);
    }
    if (!ok) throw py::value_error(error);
    return out;
}

using ParameterTexts = std::vector<std::pair<std::string, std::string>>;

// Names must match exactly, capitals included. They are the same two words that RunResult::method
// gives back.
Method methodNamed(const std::string& method) {
    if (method == "superparamagnetic") return Method::Superparamagnetic;
    if (method == "sequential") return Method::Sequential;
    throw py::value_error("unknown method '" + method + "' (superparamagnetic|sequential)");
}

std::vector<ParameterValues> parameterValues(const ParameterTexts& params) {
    std::vector<ParameterValues> values;
    for (const auto& [name, text] : params) {
        std::string option = name;
        for (char& c : option)
            if (c == '_') c = '-';
        // P_Count, one past the last parameter, means that no option matched. The error is a
        // TypeError, as Python itself raises for an unexpected keyword, and quotes the name as the
        // caller wrote it.
        const ParamIndex p = parameterByOption(option);
        if (p == P_Count) throw py::type_error("unknown parameter '" + name + "'");
        // The value stays text here, and a name given twice is entered twice, in the caller's
        // order.
        values.push_back({p, {text}});
    }
    return values;
}

// The result of a finished run, or its refusal or failure as a Python exception.
RunResult runResult(const MatrixRunOutcome& outcome, const std::string& experiment) {
    // The order matters: problems become ValueError, a run that didn't complete becomes
    // RuntimeError, and notices are looked at only for a completed run.
    if (!outcome.problems.empty()) throw py::value_error(joined(outcome.problems));
    if (!outcome.completed()) throw std::runtime_error(outcome.error);
    if (!outcome.notices.empty()) {
        auto warn = py::module_::import("warnings").attr("warn");
        // If the user's warning filter turns warnings into errors, this call throws and the caller
        // gets no RunResult, although the run is complete.
        for (const std::string& notice : outcome.notices) warn(notice);
    }
    return RunResult(outcome.input, outcome.experimentText, experiment);
}

// Method, parameters and files of a run as the Python call names them.
InMemoryRunOrder runOrder(const std::string& method, const ParameterTexts& params, const std::string& experiment,
                          bool force) {
    InMemoryRunOrder order;
    order.method = methodNamed(method);
    order.values = parameterValues(params);
    order.experimentPath = experiment;
    order.force = force;
    // The way out is worded for a Python caller, naming the keyword argument.
    order.otherFile = "choose another experiment file or pass force=True";
    return order;
}

RunResult run(const DoubleArray& D, const std::string& method, const ParameterTexts& params,
              const std::string& experiment, bool force, const py::object& progress) {
    MatrixRunRequest request;
    // Assigning through the base reference replaces the whole part that both kinds of request
    // share, so anything set in that part earlier would be lost. The fields of the matrix run
    // follow afterwards.
    static_cast<InMemoryRunOrder&>(request) = runOrder(method, params, experiment, force);
    request.points = squareSide(D);
    // The request only borrows the matrix; D has to stay alive until the run has ended.
    request.distances = D.data();
    PythonProgress sink;
    MatrixRunOutcome outcome;
    // The lambda refers to local variables and `outcome` is read on the next line, so runWaiting
    // must not return before the work is done.
    sink.runWaiting([&] { outcome = runOnMatrix(request, sink); }, progress);
    return runResult(outcome, experiment);
}

RunResult runOnFeatures(const DoubleArray& X, const std::string& metric, bool standardize, const std::string& method,
                        const ParameterTexts& params, const std::string& experiment, bool force,
                        const py::object& progress) {
    FeatureRunRequest request;
    static_cast<InMemoryRunOrder&>(request) = runOrder(method, params, experiment, force);
    // The table is checked before the metric name, so when both are wrong the complaint is about
    // the table.
    request.table = featureTable(X);
    if (!distanceMetricFromName(metric, request.metric))
        throw py::value_error("unknown metric '" + metric + "' (" + distanceMetricNames() + ")");
    request.standardize = standardize;
    PythonProgress sink;
    MatrixRunOutcome outcome;
    // Moving the request spares a copy of the feature table; the request must not be used after
    // this.
    sink.runWaiting([&] { outcome = runOnFeatureGraph(std::move(request), sink); }, progress);
    return runResult(outcome, experiment);
}

py::array_t<double> mapPoints(const DoubleArray& D) {
    const int n = squareSide(D);
    py::array_t<double> out({static_cast<py::ssize_t>(n), static_cast<py::ssize_t>(2)});
    double* to = out.mutable_data();
    const double* from = D.data();
    // From here to the end only plain pointers and C++ objects are used. The release is declared
    // after `out` and is therefore undone before `out` could be destroyed, when the GIL is needed
    // again.
    py::gil_scoped_release release;
    DistanceTriangle triangle(n);
    // The offset is calculated in size_t because i * n outgrows an int: 50000 x 50000 is 2.5
    // billion, above 2147483647.
    for (int i = 0; i < n; ++i) triangle.addRow(i, from + static_cast<std::size_t>(i) * n);
    NullProgressSink quiet;
    const PointMap map = classicalScaling(std::move(triangle), quiet);
    // The array is n x 2 in row order, so point 3 has its x at index 6 and its y at index 7.
    for (int i = 0; i < n; ++i) {
        to[2 * i] = map.x[i];
        to[2 * i + 1] = map.y[i];
    }
    return out;
}

}  // namespace

}  // namespace pxc::python

PYBIND11_MODULE(_core, m) {
    using namespace pxc::python;
    m.doc() = "PXC-Clustering Tool engine on NumPy arrays";
    m.attr("__version__") = PXC_VERSION;
    m.attr("max_points") = pxc::maxindex;

    // No constructor is bound, so Python gets a RunResult from run or run_features. Properties of
    // the other method raise ValueError and not AttributeError, so hasattr passes that error on
    // instead of answering False. The default min_size of -1 means the experiment's mins in labels
    // but 1 in tree_labels.
    py::class_<RunResult>(m, "RunResult")
        .def_property_readonly("method", &RunResult::method)
        .def_property_readonly("parameters", &RunResult::parameters)
        .def_property_readonly("experiment", &RunResult::experiment)
        .def_property_readonly("points", &RunResult::points)
        .def_property_readonly("temperatures", &RunResult::temperatures)
        .def_property_readonly("temperature_texts", &RunResult::temperatureTexts)
        .def_property_readonly("cluster_sizes", &RunResult::clusterSizes)
        .def_property_readonly("label_history", &RunResult::labelHistory)
        .def_property_readonly("experiment_text", &RunResult::experimentText)
        .def("suggest", &RunResult::suggest)
        .def("labels", &RunResult::labels, py::arg("temperature"), py::arg("min_size") = -1)
        .def("stable_labels", &RunResult::stableLabels)
        .def("stable_clusters", &RunResult::stableClusters)
        .def("tree", &RunResult::tree)
        .def("tree_labels", &RunResult::treeLabels, py::arg("min_size") = -1);

    m.def("distances", &distances, py::arg("X"), py::arg("metric") = "euclidean", py::arg("standardize") = false);
    // run and run_features have no defaults, so the caller has to supply every argument, progress
    // included.
    m.def("run", &run, py::arg("D"), py::arg("method"), py::arg("params"), py::arg("experiment"), py::arg("force"),
          py::arg("progress"));
    m.def("run_features", &runOnFeatures, py::arg("X"), py::arg("metric"), py::arg("standardize"), py::arg("method"),
          py::arg("params"), py::arg("experiment"), py::arg("force"), py::arg("progress"));
    m.def("map_points", &mapPoints, py::arg("D"));
}
