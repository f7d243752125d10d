#pragma once
// The records of a run with many clusters, as a large run has them: `points` points,
// at 0.05 one cluster of all, at 0.1 two halves, at 0.15 every point alone. Three
// temperatures, `points` + 3 clusters, but only three distinct (temperature, size).
#include <string>

namespace pxc::testing {

inline std::string manyClusterRecords(int points) {
    const int half = points / 2;
    std::string text = "0.05 " + std::to_string(points) + "\n0.1 " + std::to_string(half) + "\n0.1 " +
                       std::to_string(points - half) + "\n";
    text.reserve(text.size() + static_cast<std::size_t>(points) * 24);
    for (int i = 0; i < points; ++i) text += "0.15 1\n";
    text += "[Results 2]\n";
    for (int i = 0; i < points; ++i)
        text += "1 " + std::to_string(i < half ? 1 : 2) + " " + std::to_string(i + 1) + "\n";
    return text;
}

}  // namespace pxc::testing
