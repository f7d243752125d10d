// The superparamagnetic run of the reference engine.
#include <fstream>

#include "reference/reference_engine.h"
#include "reference/reference_ladder.h"

namespace ref {

namespace {

// Reads the matrix row by row and picks each row's neighbours before the next row.
NeighbourGraph readGraphStreaming(const std::string& matrixPath, int knear) {
    std::ifstream in(matrixPath);
    // The number of lines is taken as the number of points; a file that cannot be opened gives an
    // empty graph.
    const int NP = in ? countLines(in) : 0;
    NeighbourGraph graph(NP);
    // One row is held at a time, so the buffer grows with NP and not with its square.
    std::vector<double> ab(static_cast<size_t>(NP));
    for (int i = 0; i < NP; ++i) {
        for (int j = 0; j < NP; ++j) ab[j] = readNumber(in);
        pickNeighbours(graph, i, ab, knear);
    }
    // The scales need the whole graph, so this waits until the last row is in.
    computeScales(graph);
    return graph;
}

}  // namespace

void ClusteringAlgorithm(const pxc::ClusteringParams& params, const std::string& matrixPath,
                         const std::string& experimentPath) {
    // A range from 0 to 0.2 in 10 steps gives 0.02.
    const double deltaT = (params.Tmax - params.Tmin) / params.NTsteps;
    const NeighbourGraph graph = readGraphStreaming(matrixPath, params.knear);

    LadderSettings settings;
    settings.monteCarlo = {params.Q, params.MCS, params.schwelle};
    settings.Tmin = params.Tmin;
    settings.deltaT = deltaT;
    settings.stop = StopRule{1, params.mins - 1, 2};

    // Appending keeps the input lines already in the file.
    std::ofstream outfilef(experimentPath, std::ios::app);
    const LadderResult result =
        runLadder(graph, settings, [&](double T, const std::vector<int>& sizes) {
            for (int groesse : sizes) outfilef << T << " " << groesse << std::endl;
        });
    outfilef << "[Results 2]" << std::endl;
    outfilef.close();

    // The first stream is closed by now, so the histories land after the "[Results 2]" line.
    std::ofstream histories(experimentPath, std::ios::app);
    for (const std::vector<int>& labels : result.whichcluster) {
        for (int label : labels) histories << label << " ";
        histories << std::endl;
    }
}

}  // namespace ref
