/*
 * Finds the cluster that kept its size over the most steps and splits the node by it. For every
 * step the size of each point's cluster is compared with the size one step earlier, which extends
 * or restarts that point's run. The longest accepted run fixes a point and a start step, and the
 * cluster of that point at that step becomes the stable part.
 */
#include "reference/reference_stable_cluster.h"

#include <cmath>

namespace ref {

StableSplit biggest(int stepnumber, const std::vector<int>& MDDRNumber,
                    const std::vector<std::vector<int>>& whichcluster,
                    const StableSearchSettings& settings) {
    const int NP = static_cast<int>(MDDRNumber.size());
    const int mins = settings.mins;
    const int stabmin = settings.stabmin;
    const double deltaT = settings.deltaT;
    const double toleranz = settings.toleranz;
    auto label = [&](int i, int s) { return whichcluster[i][s - 1]; };
    StableSplit split;
    // Under this size the percentage tolerance is too fine for whole points; toleranz = 5 gives
    // 22.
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
                // For small clusters the window shrinks to h itself, so any change of size
                // restarts the run. With h = 100 and 5 percent, sizes 96 to 104 continue it.
                if (v < grenze && v > 0) {
                    tol1 = h - 1;
                    tol2 = h + 1;
                }
            }
            if (ab == 1 || v <= tol1 || v >= tol2) {
                length[i] = 1;
            } else {
                length[i] = length[i] + 1;
                // Only a strictly longer run replaces the best one, so among equal runs the first
                // found stays.
                if (length[i] > stablemax) {
                    const int s0 = ab - length[i] + 1;
                    // The start size keeps out a node that is still nearly whole: with 100 points
                    // the run must start at 89 or fewer.
                    if (size[s0][label(i, s0)] < bound90 && v > mins) {
                        stablemax = length[i];
                        stablepoint = i;
                        stablestep = s0;
                    }
                }
            }
            // Ends up as the last step at which one cluster holds more than 95 percent, even if
            // earlier steps did not.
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

}  // namespace ref
