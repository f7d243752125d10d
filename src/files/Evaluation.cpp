/*
 * Turns one label column of a superparamagnetic run into cluster listings, writes them as a text
 * block and derives output file names from the experiment path. evaluateTemperature first gets the
 * point rows ordered by label, then builds the cluster and size listings from those same rows.
 * Both listings rely on equal labels standing together and on each row carrying its cluster's full
 * size, so the ordering must come first. The functions share no state: data passes through
 * arguments and results.
 */
#include "files/Evaluation.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <unordered_map>

#include "files/ExchangeOrder.h"
#include "files/ReplacingFile.h"

namespace pxc {

// Counts the labels in a first pass, because a row can carry its cluster's size only once all
// points are counted. The exchange can reverse points within a label: points 1, 2, 3 with labels
// 2, 2, 1 come out as 3, 2, 1.
std::vector<EvaluationPointRow> evaluationPointRows(const std::vector<std::vector<int>>& labels,
                                                    std::size_t column) {
    std::unordered_map<int, int> sizeOfLabel;
    for (const auto& row : labels)
        if (column < row.size()) ++sizeOfLabel[row[column]];

    std::vector<EvaluationPointRow> rows;
    rows.reserve(labels.size());
    for (std::size_t g = 0; g < labels.size(); ++g) {
        // Points whose label row is too short for this column are left out, yet g + 1 still gives
        // the others their matrix row number.
        if (column >= labels[g].size()) continue;
        const int label = labels[g][column];
        rows.push_back({label, sizeOfLabel[label], static_cast<int>(g) + 1});
    }
    // Smallest label first, by pairwise exchange: within a label the points need not
    // stay in increasing order, and the evaluation file shows them in this order.
    exchangeOrder(rows, [](const EvaluationPointRow& r) { return r.label; });
    return rows;
}

int evaluationClusterNumber(const EvaluationPointRow& row) { return row.label; }

std::vector<EvaluationClusterRow> evaluationClusters(const std::vector<EvaluationPointRow>& rows) {
    std::vector<EvaluationClusterRow> clusters;
    std::size_t k = 0;
    while (k < rows.size()) {
        const int label = rows[k].label;
        EvaluationClusterRow cluster;
        cluster.clusterNumber = std::to_string(evaluationClusterNumber(rows[k]));
        cluster.clusterSize = std::to_string(rows[k].size);
        // Uses up the whole run of equal labels, so the outer loop resumes at the next cluster.
        // Each member is followed by ", ", the last one too, as in "2, 1, ".
        for (; k < rows.size() && rows[k].label == label; ++k)
            cluster.clusterMember += std::to_string(rows[k].point) + ", ";
        clusters.push_back(std::move(cluster));
    }
    return clusters;
}

std::vector<EvaluationSizeRow> evaluationSizes(const std::vector<EvaluationPointRow>& rows) {
    std::map<int, std::vector<int>, std::greater<int>> numbersOfSize;
    // Jumps from one cluster's first row to the next by the cluster's size: sizes 3, 3, 3, 1 visit
    // rows 0 and 3. The minimum step of 1 keeps the loop advancing if a row has size 0.
    for (std::size_t k = 0; k < rows.size(); k += static_cast<std::size_t>(std::max(rows[k].size, 1)))
        numbersOfSize[rows[k].size].push_back(evaluationClusterNumber(rows[k]));
    std::vector<EvaluationSizeRow> sizes;
    sizes.reserve(numbersOfSize.size());
    for (auto& [size, numbers] : numbersOfSize) {
        std::sort(numbers.begin(), numbers.end());
        sizes.push_back({size, std::move(numbers)});
    }
    return sizes;
}

Evaluation evaluateTemperature(const ClusterSizeData& data, std::size_t column) {
    Evaluation evaluation;
    if (column < data.temperatures().size()) evaluation.temperatureText = data.temperatures()[column];
    const std::vector<EvaluationPointRow> rows = evaluationPointRows(data.labels(), column);
    evaluation.points = static_cast<int>(rows.size());
    evaluation.clusters = evaluationClusters(rows);
    evaluation.sizes = evaluationSizes(rows);
    return evaluation;
}

std::string evaluationBlockText(const Evaluation& evaluation) {
    std::string text = "\nTemperature = " + evaluation.temperatureText + "\n";
    for (const EvaluationClusterRow& c : evaluation.clusters) {
        text += "Cluster Number = " + c.clusterNumber + ";  Cluster Size = " + c.clusterSize + "\n";
        text += "Members (points) = " + c.clusterMember + "\n";
    }
    return text;
}

bool writeEvaluationFile(const std::string& path, const Evaluation& evaluation,
                         EvaluationFileMode mode, std::string& error) {
    // Appending also writes the whole new content to a temporary file that then
    // replaces the old one: a full disk leaves the previous file as it was.
    std::string text;
    if (mode == EvaluationFileMode::Append) {
        // With no file there yet, text stays empty and the block alone is written, as in Replace
        // mode.
        std::ifstream in(followLinks(path), std::ios::binary);
        if (in) {
            std::ostringstream previous;
            previous << in.rdbuf();
            text = previous.str();
        }
    }
    text += evaluationBlockText(evaluation);
    std::string why;
    if (replaceFileText(path, text, why)) return true;
    error = "cannot write the evaluation file '" + path + "': " + why;
    return false;
}

std::string experimentStem(const std::string& experimentPath) {
    // Only a dot in the file name starts its extension: a dot in a folder name
    // ("/data.v2/exp") must not send the outputs into the parent folder.
    const std::size_t slash = experimentPath.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = experimentPath.rfind('.');
    // "/d/run.1.txt" gives "/d/run.1"; in "/data.v2/exp" the last dot is at 5, before the name's
    // start at 9, so the path comes back whole.
    if (dot == std::string::npos || dot < nameStart) return experimentPath;
    return experimentPath.substr(0, dot);
}

std::string evaluationFilePath(const std::string& experimentPath) {
    return experimentStem(experimentPath) + "_evaluate.txt";
}

std::string evaluationReportPath(const std::string& experimentPath,
                                 const std::string& temperatureText) {
    return experimentStem(experimentPath) + "_T" + temperatureText + ".pdf";
}

std::string sequentialReportPath(const std::string& experimentPath) {
    return experimentStem(experimentPath) + ".pdf";
}

}  // namespace pxc
