/*
 * Condenses one experiment into a table row for comparing runs. summarizeExperiment first settles
 * the cases without finished results (unreadable, being run, fresh) and only then lets the method
 * choose which reader fills in the counts. Numbers that do not apply keep their -1, which the row
 * prints as an empty field, so rows stay aligned with the header.
 */
#include "actions/ExperimentSummary.h"

#include "actions/ExperimentState.h"
#include "engine/EscapedText.h"
#include "files/ClusterSizeData.h"
#include "files/ParameterSet.h"
#include "files/RunLock.h"
#include "files/TemperatureSuggestion.h"
#include "files/TreeModel.h"

namespace pxc {

namespace {

void summarizeSpmc(ExperimentSummary& summary) {
    const ClusterSizeData data(summary.path);
    if (!data.problem().empty() || data.temperatures().empty()) {
        summary.state = "incomplete";
        summary.problem = data.problem().empty() ? "no temperatures" : data.problem();
        return;
    }
    summary.state = "complete";
    summary.temperatures = static_cast<long>(data.temperatures().size());
    summary.points = static_cast<long>(data.labels().size());
    long mins = 0;
    parseInteger(summary.input.params[P_mins], mins);
    const TemperatureSuggestion suggestion = suggestTemperature(data, static_cast<int>(mins));
    // A run without a suggestion still counts as complete; its three suggestion fields keep their
    // defaults and print empty.
    if (!suggestion.found) return;
    summary.suggested = suggestion.temperature;
    summary.suggestedClusters = static_cast<long>(suggestion.clusterSizes.size());
    summary.suggestedPoints = suggestion.pointsInClusters;
}

void summarizeSc(ExperimentSummary& summary) {
    TreeModel tree;
    tree.FillTreeArray(summary.path);
    tree.FindChildren();
    if (!tree.problem().empty() || tree.rowCount() == 0) {
        summary.state = "incomplete";
        summary.problem = tree.problem().empty() ? "no tree records" : tree.problem();
        return;
    }
    summary.state = "complete";
    summary.nodes = tree.rowCount();
    // The field starts at -1 for not known, so it has to be zeroed before counting: four leaves
    // would otherwise add up to 3.
    summary.leaves = 0;
    for (int row = 0; row < tree.rowCount(); ++row) summary.leaves += tree.isLeaf(row);
    // The root record holds every point.
    summary.points = tree.nodeSize(0);
}

// Only negative values mean not known; a true 0 is printed as 0.
std::string number(long value) { return value < 0 ? "" : std::to_string(value); }

}  // namespace

ExperimentSummary summarizeExperiment(const std::string& path) {
    ExperimentSummary summary;
    summary.path = path;
    std::string error;
    if (!readExperimentFile(path, summary.input, nullptr, error)) {
        summary.problem = error;
        return summary;
    }
    summary.readable = true;
    // The lock is asked before the records are looked at, since a file still being written could
    // otherwise pass for fresh or incomplete.
    if (const auto holder = runLockHolder(path)) {
        summary.state = "being run";
        summary.problem = runGoingOnProblem(path);
        return summary;
    }
    if (!holdsResults(path)) {
        summary.state = "fresh";
        return summary;
    }
    switch (summary.input.method) {
        case Method::Superparamagnetic: summarizeSpmc(summary); break;
        case Method::Sequential: summarizeSc(summary); break;
        case Method::None:
            summary.state = "incomplete";
            summary.problem = "line 15 names no method";
            break;
    }
    return summary;
}

std::string summaryHeader() {
    std::string header = "file\tmethod";
    // The parameter names come in the order of the table, and summaryLine writes the values in the
    // order of input.params; the two orders must agree.
    for (const ParameterInfo& info : parameterTable()) header += std::string("\t") + info.option;
    return header + "\tpoints\ttemperatures\tsuggested_T\tclusters\tassigned\tnodes\tleaves\tstate";
}

std::string summaryLine(const ExperimentSummary& s) {
    // A tab or line end inside a field would shift the columns: every field is escaped.
    std::string line = escapeControlBytes(s.path);
    line += "\t";
    // A file naming no method leaves this field empty but keeps its tab.
    if (s.input.method == Method::Superparamagnetic) line += "superparamagnetic";
    else if (s.input.method == Method::Sequential) line += "sequential";
    for (const std::string& text : s.input.params) line += "\t" + escapeControlBytes(text);
    // These eight fields must follow the order of the last eight header names. An unreadable file
    // has no state of its own, so the word is put in here.
    for (const std::string& field :
         {number(s.points), number(s.temperatures), s.suggested, number(s.suggestedClusters),
          number(s.suggestedPoints), number(s.nodes), number(s.leaves), s.readable ? s.state : "unreadable"})
        line += "\t" + field;
    return line;
}

}  // namespace pxc
