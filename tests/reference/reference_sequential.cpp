// The sequential run of the reference engine: one temperature ladder per tree node,
// the stable-cluster search, and the node records in pre-order.
#include <cmath>
#include <cstdint>
#include <fstream>

#include "reference/reference_engine.h"
#include "reference/reference_ladder.h"

namespace ref {

namespace {

constexpr std::int64_t kLastSplittableNode = 99999999;

struct SequentialRun {
    pxc::ClusteringParams params;
    double deltaT = 0.0;
    int NPtotal = 0;
    std::vector<double> distmatrix;  // NPtotal*NPtotal, row stride NPtotal
    std::string experimentPath;
};

struct StableSplit {
    bool nostruc = true;
    double stablesize[3] = {0.0, 0.0, 0.0};  // size, T_ferro, T_cl
    std::vector<int> stableNumbers;
    std::vector<int> restNumbers;
};

// Stable-cluster search over the node's label histories.
StableSplit biggest(int NP, int stepnumber, const std::vector<int>& MDDRNumber,
                    const std::vector<std::vector<int>>& whichcluster, int mins, int stabmin,
                    double deltaT, double toleranz) {
    auto label = [&](int i, int s) { return whichcluster[i][s - 1]; };
    StableSplit split;
    const double grenze = std::round(100 / toleranz) + 2;
    const int bound90 = (9 * NP) / 10;
    const int bound95 = static_cast<int>(0.95 * NP);

    const int steps = stepnumber > 0 ? stepnumber : 0;
    std::vector<std::vector<int>> size(static_cast<size_t>(steps) + 1,
                                       std::vector<int>(static_cast<size_t>(NP) + 1, 0));
    std::vector<int> length(static_cast<size_t>(NP), 0);
    int stablemax = 1;
    int stablepoint = 0;
    int stablestep = 0;
    int ferro = 0;

    for (int ab = 1; ab <= steps; ++ab) {
        for (int l = 0; l <= NP; ++l) size[ab][l] = 0;
        for (int i = 0; i < NP; ++i) size[ab][label(i, ab)] += 1;
        for (int i = 0; i < NP; ++i) {
            const int v = size[ab][label(i, ab)];
            int tol1 = 0;
            int tol2 = 0;
            if (ab > 1) {
                const int h = size[ab - 1][label(i, ab - 1)];
                tol1 = static_cast<int>((100 - toleranz) * h / 100);
                tol2 = static_cast<int>((100 + toleranz) * h / 100);
                if (v < grenze && v > 0) {
                    tol1 = h - 1;
                    tol2 = h + 1;
                }
            }
            if (ab == 1 || v <= tol1 || v >= tol2) {
                length[i] = 1;
            } else {
                length[i] = length[i] + 1;
                if (length[i] > stablemax) {
                    const int s0 = ab - length[i] + 1;
                    if (size[s0][label(i, s0)] < bound90 && v > mins) {
                        stablemax = length[i];
                        stablepoint = i;
                        stablestep = s0;
                    }
                }
            }
            if (v > bound95) ferro = ab;
        }
    }

    // A run must have been recorded (stablestep >= 1) to split the node, also when
    // stabmin = 1 accepts a stability run of length 1.
    if (stablemax < stabmin || stablestep == 0) {
        split.nostruc = true;
    } else {
        split.nostruc = false;
        const int stableLabel = label(stablepoint, stablestep);
        split.stablesize[0] = size[stablestep][stableLabel];
        split.stablesize[2] = stablemax * deltaT;
        for (int i = 0; i < NP; ++i) {
            if (label(i, stablestep) == stableLabel)
                split.stableNumbers.push_back(MDDRNumber[i]);
            else
                split.restNumbers.push_back(MDDRNumber[i]);
        }
    }
    split.stablesize[1] = ferro * deltaT;
    return split;
}

void recursion(const SequentialRun& run, const std::vector<int>& MDDRNumber,
               std::int64_t clustindex) {
    const pxc::ClusteringParams& p = run.params;
    const int n = static_cast<int>(MDDRNumber.size());

    NeighbourGraph graph(n);
    std::vector<double> ab(static_cast<size_t>(n));
    for (int q = 0; q < n; ++q) {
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
    settings.stop = StopRule{3, p.mins, 4};
    const LadderResult ladder = runLadder(graph, settings, nullptr);
    const double Tfinal = ladder.Tfinal;

    // Steps from the stop temperature, never more than the labels recorded per point.
    double stepnumber = std::trunc((Tfinal - p.Tmin + 0.000001) / run.deltaT) + 1;
    if (stepnumber > ladder.temperatures) stepnumber = ladder.temperatures;

    const StableSplit split = biggest(n, static_cast<int>(stepnumber), MDDRNumber,
                                      ladder.whichcluster, p.mins, p.stabmin, run.deltaT,
                                      p.toleranz);

    std::ofstream outfile1(run.experimentPath, std::ios::app);
    if (!split.nostruc && clustindex <= kLastSplittableNode) {
        outfile1 << clustindex << ": Size=" << n << ", T_ferro=" << split.stablesize[1]
                 << ", T_cl=" << split.stablesize[2] << std::endl;
        recursion(run, split.stableNumbers, 10 * clustindex + 1);
        recursion(run, split.restNumbers, 10 * clustindex + 2);
    } else {
        outfile1 << clustindex << ": Size=" << n << ", T_ferro=" << split.stablesize[1];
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
    if (params.deltaTmin > run.deltaT) run.deltaT = params.deltaTmin;

    std::ifstream in(matrixPath);
    run.NPtotal = in ? countLines(in) : 0;
    run.distmatrix.assign(static_cast<size_t>(run.NPtotal) * run.NPtotal, 0.0);
    for (double& entry : run.distmatrix) entry = readNumber(in);

    std::vector<int> MDDRNumber;
    for (int number = 1; number <= run.NPtotal; ++number) MDDRNumber.push_back(number);
    recursion(run, MDDRNumber, 0);
}

}  // namespace ref
