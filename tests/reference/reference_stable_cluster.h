#pragma once
// The stable-cluster search of a sequential tree node: the cluster whose size stayed
// within the tolerance over the most consecutive temperature steps.
#include <vector>

namespace ref {

struct StableSplit {
    // true: no stable cluster, the node is a leaf
    bool nostruc = true;
    double stablesize[3] = {0.0, 0.0, 0.0};  // size, T_ferro, T_cl
    std::vector<int> stableNumbers;
    std::vector<int> restNumbers;
};

struct StableSearchSettings {
    int mins = 15;          // a stable cluster must hold more than mins points
    int stabmin = 4;        // least length of a stability run, in steps
    double deltaT = 0.0;    // step width: T_ferro and T_cl are step counts times deltaT
    double toleranz = 5.0;  // size tolerance in percent
};

// Point i of the node is run-wide number MDDRNumber[i]; its label at step s is
// whichcluster[i][s - 1]. stepnumber must not exceed the labels recorded per point
// (zero or less: no steps).
StableSplit biggest(int stepnumber, const std::vector<int>& MDDRNumber,
                    const std::vector<std::vector<int>>& whichcluster,
                    const StableSearchSettings& settings);

}  // namespace ref
