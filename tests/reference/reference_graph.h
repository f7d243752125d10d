#pragma once
// Neighbour graph of the reference engine: dense symmetric graph, per-point ordered
// maps of neighbour distances and the two coupling scales.
#include <istream>
#include <map>
#include <vector>

namespace ref {

struct NeighbourGraph {
    int NP = 0;
    std::vector<unsigned char> vicini;            // NP*NP, row stride NP
    std::vector<std::map<int, double>> abstaend;  // abstaend[i][j] = d_ij on edges
    double K = 0.0;                               // mean neighbours per point
    double durchabst = 0.0;                       // mean distance along the edges
    double neighbourDistanceSum = 0.0;

    explicit NeighbourGraph(int points);
    bool edge(int i, int j) const { return vicini[static_cast<size_t>(i) * NP + j] != 0; }
};

// Index of the nearest remaining entry of a row: zero entries never qualify, among
// equal smallest entries the highest index wins, 0 when none qualifies.
int min(const std::vector<double>& a, double maxabst, int NP);

// knear picks for point i from its row ab (consumed: picked columns become 0).
void pickNeighbours(NeighbourGraph& graph, int i, std::vector<double>& ab, int knear);

// K and durchabst from the filled graph.
void computeScales(NeighbourGraph& graph);

// Coupling of the edge (i, j).
double coupling(const NeighbourGraph& graph, int i, int j);

// Depth-first labelling with k of every unlabelled point reachable from i1.
void Schnitt(const std::vector<unsigned char>& NNN, int i1, std::vector<int>& a, int k, int points);
void Schnitt(const std::vector<int>& NNN, int i1, std::vector<int>& a, int k, int points);

// Component labels of a graph whose diagonal is set: 1 ... in the order of each
// component's lowest point (a Schnitt call per unlabelled point).
std::vector<int> labelComponents(const std::vector<unsigned char>& NNN, int points);
std::vector<int> labelComponents(const std::vector<int>& NNN, int points);

// Matrix file helpers: number of lines (a last line without line end counts), and
// the next whitespace-separated number, 0.0 when the file has no more numbers.
int countLines(std::istream& in);
double readNumber(std::istream& in);

}  // namespace ref
