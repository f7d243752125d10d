#include "files/StableClusters.h"

#include <algorithm>

#include "files/ClusterGraph.h"
#include "files/ClusterLineages.h"
#include "files/ClusterSizeData.h"

namespace pxc {

namespace {

// A stretch of one lineage between the temperatures where clusters break away from it:
// a cluster that loses a piece of `mins` points or more ends there and goes on as a new
// part beside the piece, as in the cluster tree of density-based methods.
struct Part {
    int parent = -1;         // the part it came from, -1 when none
    std::vector<int> nodes;  // its graph node at each temperature it lasts
    int next = -1;           // the lineage's node after the part (once a piece broke away), -1 when none
    int startSize = 0;
    long long weight = 0;  // its points summed over the temperatures it lasts
};

std::vector<Part> parts(const ClusterGraph& graph, const ClusterLineages& lineages) {
    const std::vector<ClusterLineage>& all = lineages.lineages();
    // Where pieces break away from each lineage.
    std::vector<std::vector<std::size_t>> breaks(all.size());
    for (const ClusterLineage& l : all)
        if (l.parent >= 0)
            breaks[static_cast<std::size_t>(l.parent)].push_back(l.first);
    std::vector<Part> result;
    std::vector<std::vector<int>> partsOf(all.size());  // per lineage, its parts in order
    for (std::size_t i = 0; i < all.size(); ++i) {
        const ClusterLineage& l = all[i];
        std::vector<std::size_t>& cuts = breaks[i];
        std::sort(cuts.begin(), cuts.end());
        int parent = -1;
        if (l.parent >= 0) {
            // The part of the lineage it came from that lasted up to its start.
            for (int p : partsOf[static_cast<std::size_t>(l.parent)])
                if (graph.nodes()[static_cast<std::size_t>(result[static_cast<std::size_t>(p)].nodes.front())].temperature <
                    l.first)
                    parent = p;
        }
        std::size_t nextCut = 0;
        for (int node : l.nodes) {
            const std::size_t t = graph.nodes()[static_cast<std::size_t>(node)].temperature;
            bool starts = partsOf[i].empty();
            for (; nextCut < cuts.size() && cuts[nextCut] <= t; ++nextCut) starts = true;
            if (starts) {
                Part part;
                if (!partsOf[i].empty()) result[static_cast<std::size_t>(partsOf[i].back())].next = node;
                part.parent = partsOf[i].empty() ? parent : partsOf[i].back();
                part.startSize = graph.nodes()[static_cast<std::size_t>(node)].size;
                partsOf[i].push_back(static_cast<int>(result.size()));
                result.push_back(part);
            }
            Part& part = result[static_cast<std::size_t>(partsOf[i].back())];
            part.nodes.push_back(node);
            part.weight += graph.nodes()[static_cast<std::size_t>(node)].size;
        }
    }
    return result;
}

// The parts kept: from the last started up (a part starts after the one it came from),
// each weighs its own points against the best choice among the parts that came from
// it; a tie keeps the one part. The cluster the run starts in is the ordered stage, not
// a choice, when other clusters come from it: the only cluster of the first
// temperature, or one holding more than half of the points there.
std::vector<int> chosenParts(const std::vector<Part>& all, int points) {
    std::vector<std::vector<int>> children(all.size());
    std::vector<int> roots;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].parent >= 0)
            children[static_cast<std::size_t>(all[i].parent)].push_back(static_cast<int>(i));
        else
            roots.push_back(static_cast<int>(i));
    }
    std::vector<long long> best(all.size(), 0);
    std::vector<bool> kept(all.size(), false);
    for (std::size_t i = all.size(); i-- > 0;) {
        long long below = 0;
        for (int c : children[i]) below += best[static_cast<std::size_t>(c)];
        const bool ordered = !children[i].empty() && all[i].parent < 0 &&
                             (roots.size() == 1 || 2 * all[i].startSize > points);
        kept[i] = !ordered && (children[i].empty() || all[i].weight >= below);
        best[i] = kept[i] ? all[i].weight : below;
    }
    std::vector<int> chosen;
    std::vector<int> open(roots.rbegin(), roots.rend());
    while (!open.empty()) {
        const int i = open.back();
        open.pop_back();
        if (kept[static_cast<std::size_t>(i)]) {
            chosen.push_back(i);
        } else {
            const std::vector<int>& c = children[static_cast<std::size_t>(i)];
            open.insert(open.end(), c.rbegin(), c.rend());
        }
    }
    return chosen;
}

int labelAt(const std::vector<int>& row, std::size_t t) { return t < row.size() ? row[t] : 0; }

// Where a part holds its points best: the node after which it loses the smallest share
// of its points to the next temperature it lasts (the one after its last node being
// where a piece breaks away, or nothing when it ends); the earliest of equals. At its
// start a cluster still holds points that leave it as the temperature rises, at its
// end it has shed points that belong to it; in between its size holds steadiest where
// the points that stay together are its own.
int steadiestNode(const ClusterGraph& graph, const Part& part) {
    int best = part.nodes.front();
    long long bestLost = 1, bestSize = 0;  // lost / size, starting above any share
    for (std::size_t j = 0; j < part.nodes.size(); ++j) {
        const ClusterNode& node = graph.nodes()[static_cast<std::size_t>(part.nodes[j])];
        const int after = j + 1 < part.nodes.size() ? part.nodes[j + 1] : part.next;
        long long kept = 0;
        if (after >= 0) {
            const ClusterNode& next = graph.nodes()[static_cast<std::size_t>(after)];
            // Between neighbouring temperatures the points passed on are known; over a
            // fluctuating temperature stepped over, the sizes tell.
            kept = next.parent == part.nodes[j] ? next.shared : std::min(next.size, node.size);
        }
        const long long lost = node.size - kept;
        if (bestSize == 0 || lost * bestSize < bestLost * node.size) {
            best = part.nodes[j];
            bestLost = lost;
            bestSize = node.size;
        }
    }
    return best;
}

}  // namespace

int StableClusters::pointsInClusters() const {
    int points = 0;
    for (const StableCluster& c : clusters) points += c.size;
    return points;
}

std::vector<std::string> StableClusters::lines() const {
    std::vector<std::string> result;
    if (clusters.empty()) {
        result.push_back("stable clusters: none of at least " + std::to_string(mins) + " points");
        return result;
    }
    result.push_back("stable clusters: " + std::to_string(clusters.size()) +
                     (clusters.size() == 1 ? " cluster" : " clusters") + " of at least " + std::to_string(mins) +
                     " points hold " + std::to_string(pointsInClusters()) + " of " + std::to_string(pointCount) +
                     " points");
    for (const StableCluster& c : clusters) {
        const std::size_t steps = c.last - c.first + 1;
        result.push_back("cluster " + std::to_string(c.number) + ": " + std::to_string(c.size) + " points, " +
                         (steps == 1 ? "at " + c.firstText + " only"
                                     : "from " + c.firstText + " to " + c.lastText + " (" + std::to_string(steps) +
                                           " temperatures)"));
    }
    return result;
}

StableClusters selectStableClusters(const ClusterGraph& graph, const ClusterLineages& lineages,
                                    const std::vector<std::vector<int>>& labels,
                                    const std::vector<std::string>& temperatures, int mins) {
    StableClusters result;
    result.pointCount = graph.pointCount();
    result.mins = mins;
    result.clusterOf.assign(labels.size(), 0);
    const std::vector<Part> all = parts(graph, lineages);
    std::vector<int> chosen = chosenParts(all, graph.pointCount());
    // A point in two chosen clusters (possible only where clusters merged) goes to the
    // heavier one.
    std::stable_sort(chosen.begin(), chosen.end(), [&](int a, int b) {
        return all[static_cast<std::size_t>(a)].weight > all[static_cast<std::size_t>(b)].weight;
    });
    const auto text = [&](std::size_t t) { return t < temperatures.size() ? temperatures[t] : std::string(); };
    std::vector<StableCluster> found;
    for (int i : chosen) {
        const Part& part = all[static_cast<std::size_t>(i)];
        const ClusterNode& taken = graph.nodes()[static_cast<std::size_t>(steadiestNode(graph, part))];
        const int slot = static_cast<int>(found.size()) + 1;
        StableCluster cluster;
        for (std::size_t p = 0; p < labels.size(); ++p) {
            if (labelAt(labels[p], taken.temperature) != taken.label || result.clusterOf[p] != 0) continue;
            result.clusterOf[p] = slot;
            if (cluster.size++ == 0) cluster.firstPoint = static_cast<int>(p) + 1;
        }
        cluster.first = graph.nodes()[static_cast<std::size_t>(part.nodes.front())].temperature;
        cluster.last = graph.nodes()[static_cast<std::size_t>(part.nodes.back())].temperature;
        cluster.taken = taken.temperature;
        cluster.firstText = text(cluster.first);
        cluster.lastText = text(cluster.last);
        cluster.takenText = text(cluster.taken);
        cluster.pointSteps = part.weight;
        cluster.nodes = part.nodes;
        found.push_back(cluster);
    }
    // Numbered by first point; a cluster left with fewer than mins points once a heavier
    // one took its share is dropped.
    std::vector<int> order;
    for (std::size_t s = 0; s < found.size(); ++s)
        if (found[s].size > 0 && found[s].size >= mins) order.push_back(static_cast<int>(s));
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return found[static_cast<std::size_t>(a)].firstPoint < found[static_cast<std::size_t>(b)].firstPoint;
    });
    std::vector<int> numberOfSlot(found.size() + 1, 0);
    for (int s : order) {
        StableCluster cluster = found[static_cast<std::size_t>(s)];
        cluster.number = static_cast<int>(result.clusters.size()) + 1;
        numberOfSlot[static_cast<std::size_t>(s) + 1] = cluster.number;
        result.clusters.push_back(cluster);
    }
    for (int& c : result.clusterOf) c = numberOfSlot[static_cast<std::size_t>(c)];
    return result;
}

StableClusters selectStableClusters(const ClusterSizeData& data, int mins) {
    const ClusterGraph graph(data.labels(), data.temperatures().size(), mins);
    const ClusterLineages lineages(graph, data.labels());
    return selectStableClusters(graph, lineages, data.labels(), data.temperatures(), mins);
}

}  // namespace pxc
