#pragma once
// The neighbour graph of a clustering run: every point joined to its knear nearest
// points (symmetric), the distances along its edges, and the two scales K (mean
// number of neighbours) and durchabst (mean edge distance) of the coupling.
#include <functional>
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

// One pick of a row: the column and its distance at the moment it was picked.
struct NeighbourPick {
    int column;
    double d;
};

// Builds the graph row by row: addRow picks the neighbours of point i from its row of
// distances (the row is consumed: picked columns are set to 0). The picks of a row
// depend on the row alone, so rows may be picked on several threads (selectRow) and
// the picks then applied in row order (applyRow), which gives the very same graph.
class NeighbourGraphBuilder {
public:
    NeighbourGraphBuilder(int NP, int knear);
    void addRow(int i, std::vector<double>& ab);
    // The picks addRow makes on the first NP entries of `ab`, in order (ab is consumed).
    static void selectRow(std::vector<double>& ab, int NP, int knear, std::vector<NeighbourPick>& picks);
    // Applies the picks of row i, as addRow does after picking them.
    void applyRow(int i, const NeighbourPick* first, const NeighbourPick* last);
    NeighbourGraph finish();

private:
    int NP_;
    int knear_;
    double distanceSum_ = 0.0;
    std::vector<std::map<int, double>> abstaend_;
    std::vector<NeighbourPick> picks_;  // scratch of addRow
};

// The picks of consecutive rows, kept to be applied later in row order.
struct RowPicks {
    std::vector<std::size_t> start;  // picks of row r: picks[start[r] .. start[r + 1])
    std::vector<NeighbourPick> picks;

    std::size_t rows() const { return start.empty() ? 0 : start.size() - 1; }
    void add(const std::vector<NeighbourPick>& rowPicks);
    // Applies row r's picks as row firstRow + r; returns the row after the last.
    int applyTo(NeighbourGraphBuilder& builder, int firstRow) const;
};

// The neighbour graph of n points whose rows are given by fillRow(q, ab) (ab has n
// entries), picked on `threads` threads (0: one per core, one for few points) and applied in row
// order: the same graph as addRow row by row.
using RowFiller = std::function<void(int q, std::vector<double>& ab)>;
NeighbourGraph buildNeighbourGraph(int n, int knear, int threads, const RowFiller& fillRow);

struct NeighbourLists;

// The graph of a neighbour-graph file: each point picks the first `knear` neighbours of
// its list, and the graph, K and durchabst follow from these picks as from the picks of
// matrix rows (edges both ways, a later row's pick of a pair sets its distance, the
// mean over all picks). Takes memory in proportion to points times knear.
NeighbourGraph graphFromNeighbourLists(const NeighbourLists& lists, int knear);

}  // namespace pxc
