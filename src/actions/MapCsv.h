#pragma once
// The map of the points of a matrix, or of an experiment's matrix, written as CSV
// (pxc map), the output passed through the output check first.
#include <string>

#include "files/MatrixMap.h"

namespace pxc {

struct MapOrder {
    std::string inputPath;  // an experiment file or a matrix
    std::string output;     // empty: mapCsvPath beside the input
    bool force = false;     // replace a file that is no map
};

struct MapOutcome {
    bool ok = false;
    std::string error;  // why not, naming the file
    std::string outputPath;
    MatrixMapResult result;  // the map, its points and whether the matrix was symmetrised
};

MapOutcome writeMapOf(const MapOrder& order);

}  // namespace pxc
