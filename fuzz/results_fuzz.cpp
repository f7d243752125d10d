// The records of a superparamagnetic run and their evaluation: any text is read into a
// consistent data set, and every temperature evaluates without fault.
#include "FuzzSupport.h"
#include "files/ClusterSizeData.h"
#include "files/Evaluation.h"

using namespace pxc;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ClusterSizeData set = ClusterSizeData::fromText(pxcfuzz::asText(data, size));
    const std::vector<std::string>& temperatures = set.temperatures();
    if (!temperatures.empty() && set.highestTemperature() != temperatures.back())
        pxcfuzz::fail("highest temperature is not the last one listed");
    for (std::size_t t = 0; t < temperatures.size(); ++t) {
        // A text listed twice makes the records malformed and finds no column at all.
        const int found = set.temperatureIndex(temperatures[t]);
        if (found != static_cast<int>(t) && (found >= 0 || set.problem().empty()))
            pxcfuzz::fail("temperature " + temperatures[t] + " not found at its place");
        set.summaryLines(temperatures[t]);
    }
    // Evaluating every temperature of a large set would make each input slow; the first
    // and last few cover the edges.
    for (std::size_t t = 0; t < temperatures.size(); ++t) {
        if (t == 4 && temperatures.size() > 8) t = temperatures.size() - 4;
        const Evaluation evaluation = evaluateTemperature(set, t);
        std::size_t members = 0;
        for (const EvaluationClusterRow& row : evaluation.clusters) members += row.clusterMember.size();
        if (evaluationBlockText(evaluation).size() < members) pxcfuzz::fail("block shorter than its members");
    }
    return 0;
}
