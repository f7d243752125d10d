#pragma once
// The map of the points of a neighbour-graph file: a graph holds no distances between
// most pairs, so the map comes from the features the graph was made of, the table its
// header names as its source, read with the columns, standardisation and metric the
// header records, and placed in the plane by principal components.
#include <string>

#include "files/MatrixMap.h"

namespace pxc {

// Maps the points of the graph file at `graphPath`. The table is found as a run finds
// a matrix: as named, else beside the graph file. The error names the file and what
// is wrong: the graph's header, a table that cannot be found or read, a table of
// another number of items than the graph's points.
MatrixMapResult mapGraphFeatures(const std::string& graphPath, ProgressSink& progress);

// The feature table of the graph file at `graphPath` as its map finds it; empty when
// the file is no graph file or its header cannot be read.
std::string graphFeatureTable(const std::string& graphPath);

// "Drawn from the features of <table> (principal components)."
std::string featureMapSentence(const std::string& table);

}  // namespace pxc
