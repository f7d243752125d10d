#pragma once
// A feature table of the engine tests: items drawn around three centres `spacing`
// apart on every feature (item i around centre i % 3), unit spread; no two distances
// equal and none zero.
#include <random>

#include "engine/FeatureDistances.h"

namespace pxc::testing {

inline FeatureTable gaussianTable(int items, int features, unsigned seed, double spacing) {
    std::mt19937 engine(seed);
    std::normal_distribution<double> normal(0.0, 1.0);
    FeatureTable table;
    table.items = items;
    table.features = features;
    for (int i = 0; i < items * features; ++i) table.values.push_back(normal(engine) + (i / features) % 3 * spacing);
    return table;
}

}  // namespace pxc::testing
