// The sequential run of the reference engine: one temperature ladder per tree node,
// the stable-cluster search, and the node records in pre-order.
#include <cmath>
#include <cstdint>
#include <fstream>

#include "reference/reference_engine.h"
#include "reference/reference_ladder.h"
#include "reference/reference_stable_cluster.h"

namespace ref {

namespace {

// A child's index is ten times its parent's plus 1 or 2, so this bound keeps indices to nine
// digits and limits the depth of the recursion.
constexpr std::int64_t kLastSplittableNode = 99999999;

struct SequentialRun {
    pxc::ClusteringParams params;
    double deltaT = 0.0;
    int NPtotal = 0;
    std::vector<double> distmatrix;  // NPtotal*NPtotal, row stride NPtotal
    std::string experimentPath;
};

// Handles one tree node: builds a graph of its members only, runs the ladder on it, searches the
// label histories for a stable cluster, then either writes a branch line and descends into both
// parts or writes a leaf with its members.
void recursion(const SequentialRun& run, const std::vector<int>& MDDRNumber,
               std::int64_t clustindex) {
    const pxc::ClusteringParams& p = run.params;
    const int n = static_cast<int>(MDDRNumber.size());

    NeighbourGraph graph(n);
    std::vector<double> ab(static_cast<size_t>(n));
    for (int q = 0; q < n; ++q) {
        // Member numbers count from 1, hence the two subtractions. The row is filled anew for each
        // point because pickNeighbours clears entries in it.
        for (int z = 0; z < n; ++z)
            ab[z] = run.distmatrix[static_cast<size_t>(MDDRNumber[q] - 1) * run.NPtotal +
                                   MDDRNumber[z] - 1];
        pickNeighbours(graph, q, ab, p.knear);
    }
    computeScales(graph);

    LadderSettings settings;
    settings.monteCarlo = {p.Q, p.MCS, p.schwelle};
    settings.Tmin = p.Tmin;
    settings.deltaT = run.deltaT;
    // With mins = 15 the ladder ends once the largest cluster has fewer than 11 points; for small
    // mins the limit of 3 points takes over.
    settings.stop = StopRule{3, p.mins, 4};
    const LadderResult ladder = runLadder(graph, settings, nullptr);
    const double Tfinal = ladder.Tfinal;

    // Steps from the stop temperature, never more than the labels recorded per point.
    double stepnumber = std::trunc((Tfinal - p.Tmin + 0.000001) / run.deltaT) + 1;
    if (stepnumber > ladder.temperatures) stepnumber = ladder.temperatures;

    const StableSplit split =
        biggest(static_cast<int>(stepnumber), MDDRNumber, ladder.whichcluster,
                StableSearchSettings{p.mins, p.stabmin, run.deltaT, p.toleranz});

    std::ofstream outfile1(run.experimentPath, std::ios::app);
    if (!split.nostruc && clustindex <= kLastSplittableNode) {
        // std::endl flushes the line before the recursive calls append to the same file through
        // their own streams; without the flush a parent could land after its children.
        outfile1 << clustindex << ": Size=" << n << ", T_ferro=" << split.stablesize[1]
                 << ", T_cl=" << split.stablesize[2] << std::endl;
        // The stable part goes first, which gives the pre-order. Node 1 splits into 11 and 12.
        recursion(run, split.stableNumbers, 10 * clustindex + 1);
        recursion(run, split.restNumbers, 10 * clustindex + 2);
    } else {
        outfile1 << clustindex << ": Size=" << n << ", T_ferro=" << split.stablesize[1];
        // Odd indices belong to stable parts, so the root (0) and the rest parts, which end in 2,
        // get no s_T.
        if (clustindex % 2 == 1) outfile1 << ", s_T=" << split.stablesize[1] / Tfinal;
        outfile1 << std::endl;
        for (int number : MDDRNumber) outfile1 << number << ", ";
        outfile1 << std::endl;
    }
}

}  // namespace

void SequentalClusteringAlgorithm(const pxc::ClusteringParams& params,
                                  const std::string& matrixPath,
                                  const std::string& experimentPath) {
    SequentialRun run;
    run.params = params;
    run.experimentPath = experimentPath;
    run.deltaT = (params.Tmax - params.Tmin) / params.NTsteps;
    // deltaTmin is a lower limit: a range of 1.0 in 100 steps gives 0.01, which a deltaTmin of
    // 0.02 replaces.
    if (params.deltaTmin > run.deltaT) run.deltaT = params.deltaTmin;

    std::ifstream in(matrixPath);
    // Each line of the matrix file stands for one point. An unreadable file gives no points, and
    // the run still writes node 0 with size 0.
    run.NPtotal = in ? countLines(in) : 0;
    run.distmatrix.assign(static_cast<size_t>(run.NPtotal) * run.NPtotal, 0.0);
    for (double& entry : run.distmatrix) entry = readNumber(in);

    std::vector<int> MDDRNumber;
    for (int number = 1; number <= run.NPtotal; ++number) MDDRNumber.push_back(number);
    recursion(run, MDDRNumber, 0);
}

}  // namespace ref
