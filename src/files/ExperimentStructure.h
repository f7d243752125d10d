#pragma once
// The shape of an experiment file as its readers rely on it: "[Input]" on line 1,
// "[Matrix]" on line 13, a known method on line 15 and its results header on line 16;
// and whether the records after the header are the complete records of a run.
#include <string>
#include <vector>

#include "files/ExperimentFile.h"

namespace pxc {

// Why `lines` (all lines of the file at `path`) are not an experiment file, naming the
// line at fault; empty when they are one.
std::string experimentStructureFault(const std::string& path, const std::vector<std::string>& lines);

enum class ResultsState {
    None,        // nothing after the results header: saved, not run
    Incomplete,  // records of a run that stopped part-way, or lines that are no records
    Complete,    // every record a finished run of the method writes
};

// The state of the records after line 16. Superparamagnetic: size lines, "[Results 2]",
// then one label history per point, as the one strict reader of the records
// (ClusterSizeData) takes them whole. Sequential: a whole tree in pre-order,
// every inner node followed by both subtrees and every leaf by its line of points.
ResultsState resultsState(const std::vector<std::string>& lines, Method method);

}  // namespace pxc
