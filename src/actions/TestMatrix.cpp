/*
 * Settles the path of the test matrix, then writes it in one of two forms. Without a path the
 * default folder is prepared; a named path goes through the output check instead, where an empty
 * text means it may be written.
 */
#include "actions/TestMatrix.h"

#include "files/OutputTarget.h"
#include "files/TestMatrixFile.h"

namespace pxc {

TestMatrixOutcome generateTestMatrix(const TestMatrixOrder& order) {
    TestMatrixOutcome outcome;
    outcome.path = order.path.empty() ? defaultTestMatrixPath() : order.path;
    if (order.path.empty()) {
        if (!prepareTestMatrixFolder(outcome.path, outcome.error)) return outcome;
    } else {
        outcome.error = outputTargetProblem({outcome.path, OutputKind::Matrix, order.force, {}});
        if (!outcome.error.empty()) return outcome;
    }
    outcome.ok = order.plain
                     ? writeDistanceMatrix(outcome.path, drawGroupedPoints(testMatrixGroups(5000)), false, outcome.error)
                     : GenerateDistMatrix(outcome.path, outcome.error);
    return outcome;
}

}  // namespace pxc
