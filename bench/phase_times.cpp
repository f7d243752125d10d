// phase_times MATRIX [TEMPERATURES]: the superparamagnetic run's phases timed one by
// one with the default parameters: reading the matrix with the neighbour graph, then
// for each of the first TEMPERATURES temperatures (default 16) the Monte Carlo phase
// and the correlation clusters. Medians over the temperatures at the end.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/ClusteringParams.h"
#include "engine/Correlation.h"
#include "engine/MonteCarlo.h"
#include "engine/NeighbourGraph.h"
#include "engine/RunMatrix.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: phase_times MATRIX [TEMPERATURES]\n");
        return 2;
    }
    const std::string path = argv[1];
    const int temperatures = argc > 2 ? std::atoi(argv[2]) : 16;
    const pxc::ClusteringParams params;

    Clock::time_point start = Clock::now();
    pxc::RunMatrixSettings reading;
    reading.knear = params.knear;
    const pxc::RunMatrix matrix = pxc::readRunMatrix(path, reading);
    const pxc::NeighbourGraph& graph = matrix.graph;
    const int NP = graph.NP;
    std::printf("NP %d: reading + neighbour graph %.3f s\n", NP, secondsSince(start));

    pxc::MonteCarloPhase monteCarlo(graph, params.Q, params.MCS);
    pxc::CorrelationClusters correlation;
    pxc::SpinHistory history;
    std::vector<int> labels;
    std::vector<double> mcTimes, clusterTimes;
    const double deltaT = (params.Tmax - params.Tmin) / params.NTsteps;
    double T = params.Tmin;
    for (int t = 0; t < temperatures; ++t, T = T + deltaT) {
        start = Clock::now();
        monteCarlo.run(T, history);
        mcTimes.push_back(secondsSince(start));
        start = Clock::now();
        const int clusters = correlation.find(graph, history, params.MCS, params.schwelle, labels);
        clusterTimes.push_back(secondsSince(start));
        std::printf("T=%-10g Monte Carlo %.4f s, clusters %.4f s (%d clusters)\n", T, mcTimes.back(),
                    clusterTimes.back(), clusters);
    }
    std::printf("median per temperature: Monte Carlo %.4f s, clusters %.4f s\n", median(mcTimes),
                median(clusterTimes));
    return 0;
}
