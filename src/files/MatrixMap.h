#pragma once
// The map of the points of a distance matrix file: the file is checked as Save checks
// it, read, symmetrised when it is not symmetric, and placed in the plane by classical
// scaling. Also the map's CSV text and the sentences that describe it.
#include <string>

#include "engine/PointMap.h"
#include "engine/ProgressSink.h"

namespace pxc {

struct MatrixMapResult {
    std::string error;         // why there is no map; empty when there is one
    int points = 0;
    bool symmetrised = false;  // d_ij and d_ji differed somewhere; their mean was used
    std::string featureTable;  // a neighbour graph's map: the table of features it comes from
    PointMap map;
    bool ok() const { return error.empty(); }
};

// Checks, reads and maps the matrix file. The error names the file and what is wrong:
// not readable, not a valid matrix (line and value), more than 5000 points, a value
// that is not a finite distance, or no solution of the eigenproblem. Progress: gauge
// 0 to 60 while the file is read, then up to 100 (see classicalScaling). A
// neighbour-graph file is mapped from its features (see FeatureMap.h).
MatrixMapResult mapMatrixFile(const std::string& path, ProgressSink& progress);

// The map of an experiment's matrix or neighbour graph (a relative path is found as
// the run finds it).
// With `runPoints` >= 0, a matrix with another number of points than the run's records
// is refused as changed since the run. `mins` receives the experiment's mins (1 when
// it is not a whole number).
struct ExperimentMap : MatrixMapResult {
    std::string matrixPath;
    int mins = 1;
};
ExperimentMap mapExperimentMatrix(const std::string& experimentPath, long runPoints, ProgressSink& progress);

// What the map's window and pxc map say of it: the share held, then where a graph's
// map comes from, or that the matrix was symmetrised.
std::string mapNotice(const MatrixMapResult& result);

// "The matrix is not symmetric: the map uses the mean of d(i,j) and d(j,i)."
std::string symmetrisedNotice();
// "The two axes hold 87.3% of the distance structure." ("at most" when the share is an
// upper bound).
std::string shareSentence(const PointMap& map);

// "point,x,y" and one line per point (1-based point, shortest round-trip numbers).
std::string mapCsvText(const PointMap& map);

// Writes mapCsvText to `path` through a temporary file beside it, so an existing file
// is replaced whole or not at all. False with a clear `error`.
bool writeMapCsv(const std::string& path, const PointMap& map, std::string& error);

// <stem>_map.csv beside the file (a dot in a folder name starts no extension).
std::string mapCsvPath(const std::string& inputPath);

}  // namespace pxc
