#pragma once
// Records of a superparamagnetic run written from hand-made label histories, as the
// engine writes them after "[Results 1]": per temperature one size line per label up to the largest label
// seen so far, then "[Results 2]" and one history line per point.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace pxc::testing {

// columns[t][point]: the label of each point at temperature t (labels from 1).
inline std::string recordsText(const std::vector<double>& temperatures,
                               const std::vector<std::vector<int>>& columns) {
    std::ostringstream text;
    int nnc = 0;
    for (std::size_t t = 0; t < temperatures.size(); ++t) {
        for (int label : columns[t]) nnc = std::max(nnc, label);
        for (int l = 1; l <= nnc; ++l)
            text << temperatures[t] << " " << std::count(columns[t].begin(), columns[t].end(), l) << "\n";
    }
    text << "[Results 2]\n";
    const std::size_t points = columns.empty() ? 0 : columns[0].size();
    for (std::size_t p = 0; p < points; ++p) {
        for (std::size_t t = 0; t < temperatures.size(); ++t) text << columns[t][p] << " ";
        text << "\n";
    }
    return text.str();
}

// A column of consecutive blocks of the given sizes, then single points.
inline std::vector<int> blocks(const std::vector<int>& sizes, int singles) {
    std::vector<int> column;
    int label = 0;
    for (int size : sizes) {
        ++label;
        column.insert(column.end(), static_cast<std::size_t>(size), label);
    }
    for (int i = 0; i < singles; ++i) column.push_back(++label);
    return column;
}

// The column with the given points taken out of their clusters, each alone.
inline std::vector<int> withSingles(std::vector<int> column, const std::vector<int>& points) {
    int label = *std::max_element(column.begin(), column.end());
    for (int p : points) column[static_cast<std::size_t>(p)] = ++label;
    return column;
}

}  // namespace pxc::testing
