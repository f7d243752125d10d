// grouped_matrix N PATH [SEED]: writes an N x N distance matrix (no row numbers, so it
// passes the matrix check) of points in the three-group layout of the test matrix.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "files/TestMatrixFile.h"
#include "engine/random.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: grouped_matrix N PATH [SEED]\n");
        return 2;
    }
    const int points = std::atoi(argv[1]);
    if (points < 1) {
        std::fprintf(stderr, "grouped_matrix: N must be a positive number\n");
        return 2;
    }
    if (argc > 3) pxc::processRandom().seed(static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)));
    std::string error;
    if (!pxc::writeDistanceMatrix(argv[2], pxc::drawGroupedPoints(pxc::testMatrixGroups(points)),
                                  false, error)) {
        std::fprintf(stderr, "grouped_matrix: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
