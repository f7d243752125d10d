#pragma once
// The neighbour graph of a clustering run: every point joined to its knear nearest
// points (symmetric), the distances along its edges, and the two scales K (mean
// number of neighbours) and durchabst (mean edge distance) of the coupling.
#include <map>
#include <vector>

namespace pxc {

// Largest distance a neighbour may have; the engines always pass it to `min`.
constexpr double kMaxNeighbourDistance = 1000000.0;

// Index of the nearest remaining entry of a[0 .. NP-1]: zero entries and entries above
// `maxabst` never qualify; among equal smallest entries the highest index wins; 0 when
// no entry qualifies.
int min(const double* a, double maxabst, int NP);

struct NeighbourGraph {
    int NP = 0;
    // Point i's neighbours in increasing order, with the distance of each edge;
    // neighbours[offsets[i] .. offsets[i+1]-1]. A point may be its own neighbour
    // (surplus picks of point 0).
    std::vector<int> offsets;
    std::vector<int> neighbours;
    std::vector<double> distances;
    long long trueEntries = 0;  // ordered pairs that are edges
    double K = 0.0;
    double durchabst = 0.0;

    int degree(int i) const { return offsets[i + 1] - offsets[i]; }
    // The coupling J of an edge of distance d.
    double coupling(double d) const;
};

// Builds the graph row by row: addRow picks the neighbours of point i from its row of
// distances (the row is consumed: picked columns are set to 0).
class NeighbourGraphBuilder {
public:
    NeighbourGraphBuilder(int NP, int knear);
    void addRow(int i, std::vector<double>& ab);
    NeighbourGraph finish();

private:
    int NP_;
    int knear_;
    double distanceSum_ = 0.0;
    std::vector<std::map<int, double>> abstaend_;

    // A usable entry of the current row.
    struct Pick {
        double d;
        int column;
    };
    static void orderedPicks(const std::vector<double>& ab, int NP, int count, std::vector<Pick>& picks);
    std::vector<Pick> picks_;  // scratch of addRow
};

}  // namespace pxc
