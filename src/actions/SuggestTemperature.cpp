/*
 * Reads an experiment's results once, builds the cluster graph and from it the lineages, then
 * hands both to the suggestion and the stable clusters, so the two answers rest on the same data.
 * An early return leaves ok false.
 */
#include "actions/SuggestTemperature.h"

#include "files/ClusterLineages.h"
#include "files/ExperimentResults.h"
#include "files/ParameterSet.h"

namespace pxc {

SuggestOutcome suggestExperimentTemperature(const std::string& experimentPath) {
    SuggestOutcome outcome;
    if (!readSpmcResults(experimentPath, outcome.input, outcome.data, outcome.error)) return outcome;
    long mins = 0;
    // The read above fills the input lines, so it has to come first.
    if (!parseInteger(outcome.input.params[P_mins], mins)) {
        outcome.error = experimentPath + ": mins (line 3) is not a whole number";
        return outcome;
    }
    outcome.mins = static_cast<int>(mins);
    const ClusterGraph graph(outcome.data.labels(), outcome.data.temperatures().size(), outcome.mins);
    const ClusterLineages lineages(graph, outcome.data.labels());
    outcome.suggestion =
        suggestTemperature(graph, lineages, outcome.data.labels(), outcome.data.temperatures(), outcome.mins);
    outcome.stable =
        selectStableClusters(graph, lineages, outcome.data.labels(), outcome.data.temperatures(), outcome.mins);
    // Set last, once both answers are in place.
    outcome.ok = true;
    return outcome;
}

}  // namespace pxc
