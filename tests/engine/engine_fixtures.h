#pragma once
// Helpers of the engine tests: a scratch folder, small matrix files, an experiment
// file freshly saved up to its results header, and a progress sink that records.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GenerateMatrix.h"
#include "engine/ProgressSink.h"
#include "support/scratch_dir.h"

namespace pxc::testing {

// The lines of a text, without their line ends.
inline std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// A matrix file from rows of distances, one row per line.
inline std::string matrixText(const std::vector<std::vector<double>>& rows) {
    std::ostringstream text;
    for (const auto& row : rows) {
        for (double d : row) text << d << ' ';
        text << '\n';
    }
    return text.str();
}

// The plain matrix text of points in the plane, as the test-matrix generator writes it.
inline std::string planeMatrixText(const std::vector<PlanePoint>& points) {
    std::string text;
    for (std::size_t row = 0; row < points.size(); ++row) appendDistanceRow(text, points, row, false);
    return text;
}

// Distances of points on a line at the given positions.
inline std::vector<std::vector<double>> lineDistances(const std::vector<double>& positions) {
    std::vector<std::vector<double>> rows;
    for (double a : positions) {
        std::vector<double> row;
        for (double b : positions) row.push_back(a > b ? a - b : b - a);
        rows.push_back(row);
    }
    return rows;
}

struct RecordingSink : ProgressSink {
    std::vector<int> gauges;
    std::vector<std::string> statuses;
    std::vector<std::string> errors;
    void gauge(int value) override { gauges.push_back(value); }
    void status(const std::string& text) override { statuses.push_back(text); }
    void error(const std::string& text) override { errors.push_back(text); }
};

}  // namespace pxc::testing
