// pxc-reference EXPERIMENT: runs the reference engine on a freshly saved experiment
// file (parameters on lines 1-11, matrix path on line 13, method on line 14) and
// appends its records, for speed comparisons with the product engine.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "reference/reference_engine.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: pxc-reference EXPERIMENT\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    if (lines.size() < 15) {
        std::cerr << argv[1] << ": not an experiment file (fewer than 15 lines)\n";
        return 1;
    }
    auto integer = [&](int n) {
        return static_cast<int>(std::strtol(lines[n].c_str(), nullptr, 10));
    };
    auto real = [&](int n) { return std::strtod(lines[n].c_str(), nullptr); };

    pxc::ClusteringParams params;
    params.knear = integer(1);
    params.mins = integer(2);
    params.stabmin = integer(3);
    params.Q = integer(4);
    params.MCS = integer(5);
    params.schwelle = real(6);
    params.Tmin = real(7);
    params.Tmax = real(8);
    params.NTsteps = integer(9);
    params.deltaTmin = real(10);
    params.toleranz = real(11);

    const std::string& method = lines[14];
    if (method == "Superparamagnetic Clustering") {
        ref::ClusteringAlgorithm(params, lines[13], argv[1]);
    } else if (method == "Sequential Clustering") {
        ref::SequentalClusteringAlgorithm(params, lines[13], argv[1]);
    } else {
        std::cerr << argv[1] << ": line 15 names no known method: " << method << "\n";
        return 1;
    }
    return 0;
}
