#pragma once
// The options of the commands that read a table of feature vectors (pxc distances,
// pxc neighbours): which columns, the metric, standardisation; and the refusal of a
// table, with the --columns that leaves out a column of words.
#include <string>

#include "cli/commands.h"
#include "files/PointsDistances.h"

namespace pxc::cli {

// Takes args[i] (and its value) when it is --columns, --metric or --standardize: true
// with i on the last word taken. A bad value leaves `problem` set.
bool takeTableOption(const Args& args, std::size_t& i, PointsReading& reading, PointsDistancesRequest& request,
                     std::string& problem);

// The problem with a --columns or --metric value, empty when it is taken into
// `reading` or `request`.
std::string columnsProblem(const std::string& value, PointsReading& reading);
std::string metricProblem(const std::string& value, PointsDistancesRequest& request);

// What follows the refusal of a table when a column of words (a class name beside the
// measurements) can be left out: "; to leave that column out, ... (here --columns 2-5)";
// empty otherwise.
std::string leaveOutColumnHint(const PointsError& refused, const PointsReading& reading);

}  // namespace pxc::cli
