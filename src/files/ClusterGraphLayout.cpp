/*
 * Assigns every graph node a row within its temperature's column, working from the first
 * temperature to the last because a column is ordered by the rows already given to its nodes'
 * parents.
 */
#include "files/ClusterGraphLayout.h"

#include <algorithm>
#include <climits>
#include <numeric>

namespace pxc {

ClusterGraphLayout layoutClusterGraph(const ClusterGraph& graph) {
    ClusterGraphLayout layout;
    const auto& nodes = graph.nodes();
    layout.row.assign(nodes.size(), 0);
    for (std::size_t t = 0; t < graph.temperatureCount(); ++t) {
        const int first = graph.firstNode(t);
        std::vector<int> order(static_cast<std::size_t>(graph.nodeCount(t)));
        std::iota(order.begin(), order.end(), first);
        // INT_MAX puts nodes without a parent after all the others. Nodes with the same parent row
        // go by size, and the stable sort leaves equal sizes in graph order.
        const auto parentRow = [&](int n) { return nodes[n].parent >= 0 ? layout.row[nodes[n].parent] : INT_MAX; };
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            if (parentRow(a) != parentRow(b)) return parentRow(a) < parentRow(b);
            return nodes[a].size > nodes[b].size;
        });
        for (std::size_t r = 0; r < order.size(); ++r) layout.row[order[r]] = static_cast<int>(r);
        layout.rows = std::max(layout.rows, static_cast<int>(order.size()));
    }
    return layout;
}

}  // namespace pxc
