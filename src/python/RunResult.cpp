/*
 * Answers Python's questions about one finished experiment by turning its text into NumPy arrays,
 * lists and dicts. The constructor parses superparamagnetic text into m_data once and keeps it; of
 * a sequential run it keeps the text and the point count, and the tree queries parse m_text again.
 * Queries that suit one method call requireMethod first, so asking the wrong kind of run raises
 * ValueError instead of reading an empty m_data. Suggestions, labels and stable clusters are
 * worked out afresh at every call, so a caller that needs them repeatedly should keep the result.
 */
#include "python/RunResult.h"

#include <pybind11/stl.h>

#include <stdexcept>

#include "actions/ListedTemperature.h"
#include "files/ClusterLabels.h"
#include "files/StableClusters.h"
#include "files/CNumber.h"
#include "files/TemperatureSuggestion.h"
#include "files/TreeModel.h"

namespace py = pybind11;

namespace pxc::python {

namespace {

// Copies the cluster numbers into a buffer that the new array owns, so the result outlives the
// local vector passed in.
py::array_t<long long> asArray(const PointClusters& clusters) {
    py::array_t<long long> out(static_cast<py::ssize_t>(clusters.size()));
    std::copy(clusters.begin(), clusters.end(), out.mutable_data());
    return out;
}

}  // namespace

// The arguments are moved into the members, so the body has to read m_input and m_text; the
// parameters are used up by then.
RunResult::RunResult(ExperimentInput input, std::string experimentText, std::string experimentPath)
    : m_input(std::move(input)), m_text(std::move(experimentText)), m_experimentPath(std::move(experimentPath)) {
    if (m_input.method == Method::Superparamagnetic) {
        m_data = ClusterSizeData::fromText(m_text);
        // Throwing here means that no superparamagnetic RunResult exists whose data reported a
        // problem.
        if (!m_data.problem().empty()) throw std::runtime_error(m_data.problem());
        m_points = static_cast<int>(m_data.labels().size());
    } else {
        TreeModel tree;
        tree.FillTreeFromText(m_text);
        // Row 0 is taken as the root, whose size is the number of points; a tree without rows
        // gives 0 points.
        m_points = tree.rowCount() > 0 ? static_cast<int>(tree.nodeSize(0)) : 0;
    }
}

std::string RunResult::method() const {
    return m_input.method == Method::Superparamagnetic ? "superparamagnetic" : "sequential";
}

py::dict RunResult::parameters() const {
    py::dict d;
    for (int p = 0; p < P_Count; ++p) {
        std::string name = parameterTable()[p].option;
        // Options are spelled with '-', which a Python keyword cannot contain: a-b becomes the key
        // a_b. parameterValues in the module does the reverse for incoming names.
        for (char& c : name)
            if (c == '-') c = '_';
        long integer = 0;
        double real = 0;
        // An integer parameter whose text parseInteger rejects still gets the parseReal try, and a
        // text that neither accepts is handed over unchanged.
        if (parameterTable()[p].isInteger && parseInteger(m_input.params[p], integer)) d[name.c_str()] = integer;
        else if (parseReal(m_input.params[p], real)) d[name.c_str()] = real;
        else d[name.c_str()] = m_input.params[p];
    }
    return d;
}

// `what` opens the message, as in "temperatures belongs to a superparamagnetic run; this is a
// sequential one". The parameter hides the member function of the same name, hence this->method().
void RunResult::requireMethod(Method method, const char* what) const {
    if (m_input.method != method)
        throw py::value_error(std::string(what) + " belongs to a " +
                              (method == Method::Superparamagnetic ? "superparamagnetic" : "sequential") +
                              " run; this is a " + this->method() + " one");
}

int RunResult::mins() const {
    long mins = 0;
    parseInteger(m_input.params[P_mins], mins);
    return static_cast<int>(mins);
}

py::array_t<double> RunResult::temperatures() const {
    requireMethod(Method::Superparamagnetic, "temperatures");
    // Points of one temperature stand next to each other, so comparing with the last value kept is
    // enough: 0.1, 0.1, 0.2 gives 0.1, 0.2.
    std::vector<double> values;
    for (const ClusterSizePoint& point : m_data.points())
        if (values.empty() || values.back() != point.temperature) values.push_back(point.temperature);
    py::array_t<double> out(static_cast<py::ssize_t>(values.size()));
    std::copy(values.begin(), values.end(), out.mutable_data());
    return out;
}

py::list RunResult::temperatureTexts() const {
    requireMethod(Method::Superparamagnetic, "temperature texts");
    py::list out;
    for (const std::string& t : m_data.temperatures()) out.append(t);
    return out;
}

py::list RunResult::clusterSizes() const {
    requireMethod(Method::Superparamagnetic, "cluster sizes");
    py::list out;
    const auto& points = m_data.points();
    // Cuts the points into runs [first, last) of equal temperature. With temperatures 0.1, 0.1,
    // 0.2 the first run is [0, 2) and the second [2, 3), giving arrays of 2 and 1 sizes; the
    // differing lengths are why the result is a list and not a matrix.
    for (std::size_t first = 0; first < points.size();) {
        std::size_t last = first;
        while (last < points.size() && points[last].temperature == points[first].temperature) ++last;
        py::array_t<long long> sizes(static_cast<py::ssize_t>(last - first));
        for (std::size_t k = first; k < last; ++k)
            sizes.mutable_data()[k - first] = static_cast<long long>(points[k].size);
        out.append(sizes);
        first = last;
    }
    return out;
}

py::array_t<int> RunResult::labelHistory() const {
    requireMethod(Method::Superparamagnetic, "label histories");
    const auto& labels = m_data.labels();
    const std::size_t T = m_data.temperatures().size();
    py::array_t<int> out({static_cast<py::ssize_t>(labels.size()), static_cast<py::ssize_t>(T)});
    // The rows go one behind the other into the row-major buffer, `to` moving on by the length of
    // each row. This needs every row to hold exactly T labels; another length would shift all
    // later rows.
    int* to = out.mutable_data();
    for (const std::vector<int>& row : labels) to = std::copy(row.begin(), row.end(), to);
    return out;
}

py::dict RunResult::suggest() const {
    requireMethod(Method::Superparamagnetic, "a suggested temperature");
    // Works with the run's own mins, the same value that labels() falls back to.
    const TemperatureSuggestion s = suggestTemperature(m_data, mins());
    py::dict d;
    d["temperature"] = s.temperature;
    d["index"] = s.index;
    d["cluster_sizes"] = s.clusterSizes;
    d["points_in_clusters"] = s.pointsInClusters;
    d["range"] = py::make_tuple(s.rangeFirstText, s.rangeLastText);
    d["reasons"] = s.reasons();
    return d;
}

py::array_t<long long> RunResult::labels(const py::object& temperature, int minSize) const {
    requireMethod(Method::Superparamagnetic, "labels at a temperature");
    // A number is found by the text it is listed with, as on the command line.
    const std::string text = py::isinstance<py::str>(temperature) ? temperature.cast<std::string>()
                                                                 : py::str(py::float_(temperature)).cast<std::string>();
    // A number arrives here in Python's spelling of a float: 0.05 as "0.05", but the integer 1 as
    // "1.0". Passing a string looks up exactly that text.
    const int index = findListedTemperature(m_data, text);
    if (index < 0) throw py::value_error("the run holds no temperature " + text + "; its temperatures are temperature_texts");
    PointClusters clusters;
    std::string error;
    // A negative minSize stands for the experiment's mins; 0 is passed on as given.
    if (!temperatureClusters(m_data, static_cast<std::size_t>(index), minSize < 0 ? mins() : minSize, clusters, error))
        throw std::runtime_error(error);
    return asArray(clusters);
}

py::array_t<long long> RunResult::stableLabels() const {
    requireMethod(Method::Superparamagnetic, "stable clusters");
    const StableClusters stable = selectStableClusters(m_data, mins());
    return asArray(PointClusters(stable.clusterOf.begin(), stable.clusterOf.end()));
}

py::list RunResult::stableClusters() const {
    requireMethod(Method::Superparamagnetic, "stable clusters");
    py::list out;
    for (const StableCluster& c : selectStableClusters(m_data, mins()).clusters) {
        py::dict d;
        d["number"] = c.number;
        d["size"] = c.size;
        // firstPoint counts from 1, Python's indices from 0: point 1 becomes 0.
        d["first_point"] = c.firstPoint - 1;
        d["first"] = c.firstText;
        d["last"] = c.lastText;
        d["taken"] = c.takenText;
        out.append(d);
    }
    return out;
}

py::list RunResult::tree() const {
    requireMethod(Method::Sequential, "a clustering tree");
    PointClusters leaves;
    std::string error;
    // With a least size of 1 even a leaf of one point keeps its number, which the prefix test
    // below depends on.
    if (!treeLeafClusters(m_text, 1, leaves, error)) throw std::runtime_error(error);
    // Leaf numbers are compared as decimal text, because a node's number is the beginning of the
    // numbers below it: leaf 112 lies under 1 and 11 but not under 12.
    std::vector<std::string> leafTexts;
    for (long long leaf : leaves) leafTexts.push_back(std::to_string(leaf));
    TreeModel model;
    model.FillTreeFromText(m_text);
    model.FindChildren();
    py::list nodes;
    for (int r = 0; r < model.rowCount(); ++r) {
        const std::string& node = model.text(r, TreeModel::Label_Col);
        // The root "0" takes all points by a test of its own, since its number is not a prefix of
        // the others. Where a leaf's text is shorter than the node's, compare sees unequal lengths
        // and the point stays out.
        std::vector<int> members;
        // A node's points are those of the leaves below it: numbers that extend its own.
        for (std::size_t p = 0; p < leafTexts.size(); ++p)
            if (node == "0" || leafTexts[p].compare(0, node.size(), node) == 0) members.push_back(static_cast<int>(p));
        py::dict d;
        d["node"] = std::stoll(node);
        d["size"] = model.nodeSize(r);
        for (int col : {TreeModel::Tferro_Col, TreeModel::TclST_Col}) {
            const std::string& field = model.text(r, col);
            // A field such as "a=0.5" becomes the key "a" with the value 0.5. Without '=' the key
            // is left out of the dict, so callers can't count on its presence.
            const std::size_t eq = field.find('=');
            if (eq == std::string::npos) continue;
            std::size_t used = 0;
            d[py::str(field.substr(0, eq))] = cStrtod(field.substr(eq + 1), used);
        }
        py::array_t<int> points(static_cast<py::ssize_t>(members.size()));
        std::copy(members.begin(), members.end(), points.mutable_data());
        d["points"] = points;
        d["leaf"] = model.isLeaf(r);
        nodes.append(d);
    }
    return nodes;
}

py::array_t<long long> RunResult::treeLabels(int minSize) const {
    requireMethod(Method::Sequential, "tree leaf labels");
    PointClusters leaves;
    std::string error;
    // Here a negative minSize means 1, so all leaves keep their numbers; unlike labels(), the
    // experiment's mins plays no part.
    if (!treeLeafClusters(m_text, minSize < 0 ? 1 : minSize, leaves, error)) throw std::runtime_error(error);
    return asArray(leaves);
}

}  // namespace pxc::python
