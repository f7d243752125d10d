#pragma once
// Hand-written sequential experiments shared by the tree model and tree window tests.
#include <string>

#include "support/saved_experiment.h"

namespace tree_fixture {

// The input lines of the hand-written sequential experiments.
inline pxc::testing::SavedExperiment treeInput() {
    pxc::testing::SavedExperiment saved;
    saved.knear = "10";
    saved.mins = "5";
    saved.stabmin = "3";
    saved.Q = "20";
    saved.schwelle = "0.5";
    saved.Tmin = "0.01";
    saved.Tmax = "0.21";
    saved.NTsteps = "20";
    saved.deltaTmin = "0.01";
    saved.matrix = "/m.txt";
    return saved.sequential();
}

// The 16 input lines of a sequential experiment up to its results header.
inline const std::string kHead = treeInput().text();

// 0 -> (1 -> (11 -> 111, 112), 12), (2 -> 21, (22 -> 221, 222)). Node 22 would sit
// over node 21 and is pushed right with its subtree. Laid out, the nodes stand at
// x = 0: 320, 1: 160, 11: 80, 111: 0, 112: 160, 12: 240, 2: 480, 21: 400, 22: 560,
// 221: 480, 222: 640; the tree is 780 x 490 pixels.
inline const char* const kThreeLevels =
    "0: Size=12, T_ferro=0.05, T_cl=0.04\n"
    "1: Size=6, T_ferro=0.04, T_cl=0.03\n"
    "11: Size=4, T_ferro=0.03, T_cl=0.02\n"
    "111: Size=2, T_ferro=0.01, s_T=0.1\n1, 2, \n"
    "112: Size=2, T_ferro=0.01\n3, 4, \n"
    "12: Size=2, T_ferro=0.01\n5, 6, \n"
    "2: Size=6, T_ferro=0.04, T_cl=0.03\n"
    "21: Size=2, T_ferro=0.01, s_T=0.1\n7, 8, \n"
    "22: Size=4, T_ferro=0.03, T_cl=0.02\n"
    "221: Size=2, T_ferro=0.01, s_T=0.1\n9, 10, \n"
    "222: Size=2, T_ferro=0.01\n11, 12, \n";

}  // namespace tree_fixture
