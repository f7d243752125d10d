#pragma once
// The evaluation of one temperature of a superparamagnetic run: every cluster at that
// temperature with its size and member points, as the evaluation file's text block
// and as the rows of the report's cluster table; how many clusters of each size there
// are (the report of a run on more points than a matrix holds); and the names of the files that an
// evaluation and a report are written to beside the experiment file.
#include <string>
#include <vector>

#include "files/ClusterSizeData.h"

namespace pxc {

// One point at the evaluated temperature: its cluster label, the size of that
// cluster and the point's 1-based number (matrix row).
struct EvaluationPointRow {
    int label = 0;
    int size = 0;
    int point = 0;
};

// One cluster: number ("%d"), size ("%d") and members ("%d, " per point).
struct EvaluationClusterRow {
    std::string clusterNumber;
    std::string clusterSize;
    std::string clusterMember;
};

// The clusters of one size: their size and their numbers, smallest first.
struct EvaluationSizeRow {
    int size = 0;
    std::vector<int> clusterNumbers;
};

struct Evaluation {
    std::string temperatureText;  // as listed, e.g. "0.050000"
    std::vector<EvaluationClusterRow> clusters;
    int points = 0;  // points with a label at this temperature
    std::vector<EvaluationSizeRow> sizes{};  // largest size first
};

// The per-point rows of label column `column`, ordered by label with the pairwise
// exchange that fixes the order of the points within one label.
std::vector<EvaluationPointRow> evaluationPointRows(const std::vector<std::vector<int>>& labels,
                                                    std::size_t column);
// The number the evaluation gives the cluster of a point row.
int evaluationClusterNumber(const EvaluationPointRow& row);
// One row per run of equal labels in the ordered rows.
std::vector<EvaluationClusterRow> evaluationClusters(const std::vector<EvaluationPointRow>& rows);
// One row per distinct cluster size of the ordered rows, largest size first.
std::vector<EvaluationSizeRow> evaluationSizes(const std::vector<EvaluationPointRow>& rows);
// The evaluation of temperature number `column` of the data set.
Evaluation evaluateTemperature(const ClusterSizeData& data, std::size_t column);

// The block appended to the evaluation file: an empty line, "Temperature = ...", then
// two lines per cluster; every line ends with "\n".
std::string evaluationBlockText(const Evaluation& evaluation);

enum class EvaluationFileMode {
    Replace,  // the first evaluation of a diagram window: the file holds only this block
    Append,   // later evaluations of the same window
};

// Writes the block. False with a clear `error` when the file cannot be written.
bool writeEvaluationFile(const std::string& path, const Evaluation& evaluation,
                         EvaluationFileMode mode, std::string& error);

// The experiment path before the last "." of its file name; the whole path when the
// file name has no ".".
std::string experimentStem(const std::string& experimentPath);
// <stem>_evaluate.txt
std::string evaluationFilePath(const std::string& experimentPath);
// <stem>_T<temperature>.pdf
std::string evaluationReportPath(const std::string& experimentPath,
                                 const std::string& temperatureText);
// <stem>.pdf, the report of a sequential run
std::string sequentialReportPath(const std::string& experimentPath);

}  // namespace pxc
