#pragma once
// What a run from Python gives back: the records of the experiment read by the same
// readers as the desktop program and pxc use, shown as NumPy arrays and Python values.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <string>

#include "files/ClusterSizeData.h"
#include "files/ExperimentFile.h"

namespace pxc::python {

class RunResult {
public:
    RunResult(ExperimentInput input, std::string experimentText, std::string experimentPath);

    std::string method() const;
    pybind11::dict parameters() const;
    const std::string& experiment() const { return m_experimentPath; }
    int points() const { return m_points; }

    // Superparamagnetic runs.
    pybind11::array_t<double> temperatures() const;
    pybind11::list temperatureTexts() const;
    // One array per temperature: the size of each cluster label 1, 2, ... (size lines).
    pybind11::list clusterSizes() const;
    // (points, temperatures): each point's cluster label at each temperature.
    pybind11::array_t<int> labelHistory() const;
    // The suggested temperature, as `pxc suggest` finds it.
    pybind11::dict suggest() const;
    // The cluster of each point at a temperature (its text as listed, or a number that
    // has that text), numbered as `pxc labels` numbers them; 0: in no cluster of at
    // least `min_size` points (-1: the experiment's mins).
    pybind11::array_t<long long> labels(const pybind11::object& temperature, int minSize) const;

    // The stable clusters taken across temperatures, numbered 1, 2, ... by their first
    // point (0: in none), as `pxc labels --stable` writes them; and each cluster's
    // number, size, first point (from 0) and temperatures.
    pybind11::array_t<long long> stableLabels() const;
    pybind11::list stableClusters() const;

    // Sequential runs: the tree's nodes in record order, each with its points (from 0).
    pybind11::list tree() const;
    // The leaf of each point, as `pxc labels` numbers them (0: a leaf of fewer than
    // `min_size` points).
    pybind11::array_t<long long> treeLabels(int minSize) const;

    const std::string& experimentText() const { return m_text; }

private:
    void requireMethod(Method method, const char* what) const;
    int mins() const;

    ExperimentInput m_input;
    std::string m_text;
    std::string m_experimentPath;
    ClusterSizeData m_data;
    int m_points = 0;
};

}  // namespace pxc::python
