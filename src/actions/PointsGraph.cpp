/*
 * Checks the graph's target, obtains the table by reading it or taking the caller's, and writes
 * its neighbour graph; both entry points share one route, where a null table pointer means that
 * the file is read.
 */
#include "actions/PointsGraph.h"

#include <limits>

namespace pxc {

namespace {

std::string outputPath(const PointsGraphOrder& order) {
    return order.graphPath.empty() ? defaultNeighboursPath(order.pointsPath) : order.graphPath;
}

// The order comes by value because its item limit is raised below, and the caller's order must
// keep its own.
PointsGraphOutcome writeGraph(PointsGraphOrder order, PointsTable* given) {
    PointsGraphOutcome outcome;
    // Set before the check, so a refused outcome still names the file.
    outcome.graphPath = outputPath(order);
    // A graph has no limit on the items: that is what it is for.
    order.reading.maxItems = std::numeric_limits<int>::max();
    PointsTable points;
    if (!takePointsTable(order, OutputKind::NeighbourGraph, outcome.graphPath, given, points, outcome)) return outcome;
    PointsNeighboursResult written =
        writePointsNeighbours(order.pointsPath, std::move(points), outcome.graphPath, order.request);
    outcome.ok = written.ok;
    outcome.error = std::move(written.error);
    outcome.method = std::move(written.method);
    outcome.recall = written.recall;
    return outcome;
}

}  // namespace

std::string pointsGraphRefusal(const PointsGraphOrder& order) {
    return pointsOutputRefusal(order, OutputKind::NeighbourGraph, outputPath(order));
}

PointsGraphOutcome writePointsGraph(const PointsGraphOrder& order) { return writeGraph(order, nullptr); }

PointsGraphOutcome writeTableGraph(const PointsGraphOrder& order, PointsTable points) {
    return writeGraph(order, &points);
}

}  // namespace pxc
