/*
 * Turns clustering results into one cluster number per point, and builds the CSV text and the file
 * paths for them. A temperature's clusters come from the evaluation rows of one label column. A
 * tree's clusters come from reading the experiment text twice, once into a TreeModel for the
 * structure and once into records for the member lines, the two being matched by row index. Both
 * routes write 0 for points of clusters below the minimum size, and report failure through a false
 * return and an error text.
 */
#include "files/ClusterLabels.h"

#include <algorithm>
#include <charconv>

#include "files/Evaluation.h"
#include "files/PathNames.h"
#include "files/TextFile.h"
#include "files/TreeModel.h"

namespace pxc {

namespace {

// A tree record and the member line that follows it, if any.
struct TreeRecord {
    // Kept apart from `members` because a member line can be empty, which is not the same as
    // having none.
    bool hasMembers = false;
    // A view into the text given to treeRecords(), so that text must outlive the record.
    std::string_view members;
};

// The records after "[Results]" in file order: the lines holding a ":", as the tree
// model takes them, each with the line after it when that one holds no ":".
std::vector<TreeRecord> treeRecords(std::string_view text) {
    std::vector<TreeRecord> records;
    bool afterHeader = false;
    forEachLine(text, [&](std::string_view line) {
        if (line == "[Results]") {
            afterHeader = true;
        } else if (afterHeader && line.find(':') != std::string_view::npos) {
            records.emplace_back();
        } else if (afterHeader && !records.empty() && !records.back().hasMembers) {
            // Only the first line without a ":" after a record counts; later ones are passed over
            // until the next record starts.
            records.back().hasMembers = true;
            records.back().members = line;
        }
        return true;
    });
    return records;
}

// The point numbers of a member line "3, 7, 12, "; false when it is not such a line.
bool memberPoints(std::string_view line, std::vector<long>& points) {
    points.clear();
    const char* p = line.data();
    const char* const end = p + line.size();
    while (p < end) {
        long point = 0;
        const auto [next, ec] = std::from_chars(p, end, point);
        // Each number needs its ", ", the last one too: "3, 7, " gives 3 and 7, while "3, 7" fails
        // at the 7. A number too large for a long fails as well, and an empty line passes with no
        // points.
        if (ec != std::errc() || end - next < 2 || next[0] != ',' || next[1] != ' ') return false;
        points.push_back(point);
        p = next + 2;
    }
    return true;
}

}  // namespace

bool temperatureClusters(const ClusterSizeData& data, std::size_t column, int minSize,
                         PointClusters& clusters, std::string& error) {
    const auto& labels = data.labels();
    // All rows are checked before `clusters` is touched, so a failure leaves the caller's vector
    // as it was.
    for (std::size_t g = 0; g < labels.size(); ++g) {
        if (column >= labels[g].size()) {
            error = "point " + std::to_string(g + 1) +
                    " has no label at this temperature: the results are incomplete";
            return false;
        }
    }
    clusters.assign(labels.size(), 0);
    for (const EvaluationPointRow& row : evaluationPointRows(labels, column))
        if (row.size >= minSize) clusters[row.point - 1] = evaluationClusterNumber(row);
    return true;
}

bool treeLeafClusters(std::string_view experimentText, int minSize, PointClusters& clusters,
                      std::string& error) {
    TreeModel tree;
    tree.FillTreeFromText(experimentText);
    tree.FindChildren();
    const std::vector<TreeRecord> records = treeRecords(experimentText);
    // Equal counts are what allow records[r] to be read as the member line of tree row r below.
    if (tree.rowCount() == 0 || records.size() != static_cast<std::size_t>(tree.rowCount())) {
        error = "holds no clustering tree";
        return false;
    }
    const long points = tree.nodeSize(0);
    if (points < 0) {
        error = "the root record has no size (\"" + tree.text(0, TreeModel::Size_Col) + "\")";
        return false;
    }
    clusters.assign(static_cast<std::size_t>(points), 0);
    // Tells points already taken from free ones; `clusters` cannot, since a point in a leaf below
    // `minSize` also has 0 there.
    std::vector<bool> placed(clusters.size(), false);
    std::vector<long> members;
    for (int r = 0; r < tree.rowCount(); ++r) {
        const std::string& node = tree.text(r, TreeModel::Label_Col);
        // A run that stopped early leaves a split node with one child or none.
        if (!tree.isLeaf(r) && tree.rightChild(r) == 0) {
            error = "node " + node + " has only one child: the tree is incomplete";
            return false;
        }
        if (!tree.isLeaf(r)) continue;
        if (!records[r].hasMembers) {
            error = "node " + node + " has neither children nor a list of points: the tree is incomplete";
            return false;
        }
        if (!memberPoints(records[r].members, members)) {
            error = "the points of node " + node + " are not a list of point numbers";
            return false;
        }
        // The count must match the record's own size, so a list that breaks off after a complete
        // "7, " is still noticed.
        if (static_cast<long>(members.size()) != tree.nodeSize(r)) {
            error = "node " + node + " lists " + std::to_string(members.size()) + " points, but its record says \"" +
                    tree.text(r, TreeModel::Size_Col) + "\"";
            return false;
        }
        long long number = 0;
        std::from_chars(node.data(), node.data() + node.size(), number);
        const bool kept = static_cast<long>(members.size()) >= minSize;
        for (long point : members) {
            // The range test comes first, as it guards the index into `placed`: with 10 points in
            // the root, 0 and 11 stop here before any look-up.
            if (point < 1 || point > points || placed[point - 1]) {
                error = "node " + node + " lists point " + std::to_string(point) +
                        (point < 1 || point > points ? ", which the root (" + std::to_string(points) +
                                                           " points) does not hold"
                                                     : ", which another leaf holds already");
                return false;
            }
            // Marked even when the leaf is too small to keep, so a second leaf listing the same
            // point is still refused.
            placed[point - 1] = true;
            if (kept) clusters[point - 1] = number;
        }
    }
    return true;
}

std::string clusterLabelsCsv(const PointClusters& clusters) {
    std::string text = "point,cluster\n";
    // Index 0 is point 1: the clusters {5, 0} give the lines "1,5" and "2,0" under the header.
    for (std::size_t i = 0; i < clusters.size(); ++i)
        text += std::to_string(i + 1) + "," + std::to_string(clusters[i]) + "\n";
    return text;
}

std::string temperatureLabelsPath(const std::string& experimentPath, const std::string& temperatureText) {
    return pathWithoutExtension(experimentPath) + "_labels_T" + temperatureText + ".csv";
}

std::string treeLabelsPath(const std::string& experimentPath) {
    return pathWithoutExtension(experimentPath) + "_labels.csv";
}

std::string stableLabelsPath(const std::string& experimentPath) {
    return pathWithoutExtension(experimentPath) + "_labels_stable.csv";
}

std::string defaultLabelsPath(const LabelsRequest& request) {
    // `stable` wins over a temperature text; without either, the request is taken as one for a
    // tree.
    if (request.stable) return stableLabelsPath(request.experimentPath);
    return request.temperatureText.empty()
               ? treeLabelsPath(request.experimentPath)
               : temperatureLabelsPath(request.experimentPath, request.temperatureText);
}

}  // namespace pxc
