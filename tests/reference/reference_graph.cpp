/*
 * Builds the dense neighbour graph and labels connected components. pickNeighbours has to run for
 * every point before computeScales, and coupling needs both scales, since it divides by K and
 * durchabst. The labelling works on a square matrix in which 1 is a link, so the Monte Carlo bonds
 * and the thresholded correlations go through the same flood fill.
 */
#include "reference/reference_graph.h"

#include <cmath>
#include <string>

namespace ref {

NeighbourGraph::NeighbourGraph(int points)
    : NP(points),
      vicini(static_cast<size_t>(points) * points, 0),
      abstaend(static_cast<size_t>(points)) {}

int min(const std::vector<double>& a, double maxabst, int NP) {
    double best = maxabst;
    int result = 0;
    for (int i1 = 0; i1 < NP; ++i1) {
        if (best >= a[i1] && a[i1] != 0) {
            best = a[i1];
            result = i1;
        }
    }
    return result;
}

void pickNeighbours(NeighbourGraph& graph, int i, std::vector<double>& ab, int knear) {
    const int NP = graph.NP;
    for (int pick = 0; pick < knear; ++pick) {
        const int q = min(ab, 1000000.0, NP);
        graph.neighbourDistanceSum += ab[q];
        graph.vicini[static_cast<size_t>(i) * NP + q] = 1;
        graph.vicini[static_cast<size_t>(q) * NP + i] = 1;
        graph.abstaend[i][q] = ab[q];
        graph.abstaend[q][i] = ab[q];
        // min skips zero entries, so clearing the column keeps the next pick from returning the
        // same point.
        ab[q] = 0.0;
    }
}

void computeScales(NeighbourGraph& graph) {
    long long trueEntries = 0;
    for (unsigned char entry : graph.vicini) trueEntries += entry ? 1 : 0;
    // With no points both quotients are 0/0 (NaN); nothing reads them then.
    const double NP = graph.NP;
    graph.K = static_cast<double>(trueEntries) / NP;
    // NP * K is the entry count again: 4 points with 8 set entries give K = 2, and the distance
    // sum is divided by 8.
    graph.durchabst = graph.neighbourDistanceSum / (NP * graph.K);
}

double coupling(const NeighbourGraph& graph, int i, int j) {
    // at() throws for a pair without a stored distance, so callers test the edge first.
    const double d = graph.abstaend[i].at(j);
    return std::exp(d * d / (-2 * graph.durchabst * graph.durchabst)) / graph.K;
}

namespace {

// The flood fill for both graph element types (bond graph, correlation graph).
template <typename Entry>
void floodFill(const std::vector<Entry>& NNN, int i1, std::vector<int>& a, int k, int points) {
    for (int j1 = 0; j1 < points; ++j1) {
        // The label is written before the recursion; otherwise two linked points would call each
        // other without end.
        if (NNN[static_cast<size_t>(i1) * points + j1] == 1 && a[j1] == 0) {
            a[j1] = k;
            floodFill(NNN, j1, a, k, points);
        }
    }
}

// Labels the components 1, 2, ... in the order of their lowest point.
template <typename Entry>
std::vector<int> labelAll(const std::vector<Entry>& NNN, int points) {
    std::vector<int> labels(static_cast<size_t>(points), 0);
    int label = 1;
    for (int i = 0; i < points; ++i) {
        if (labels[i] == 0) {
            // The fill labels the points it reaches, not its start, so a lone point gets its label
            // through its own diagonal entry.
            Schnitt(NNN, i, labels, label, points);
            ++label;
        }
    }
    return labels;
}

}  // namespace

std::vector<int> labelComponents(const std::vector<unsigned char>& NNN, int points) {
    return labelAll(NNN, points);
}

std::vector<int> labelComponents(const std::vector<int>& NNN, int points) {
    return labelAll(NNN, points);
}

void Schnitt(const std::vector<unsigned char>& NNN, int i1, std::vector<int>& a, int k,
             int points) {
    floodFill(NNN, i1, a, k, points);
}

void Schnitt(const std::vector<int>& NNN, int i1, std::vector<int>& a, int k, int points) {
    floodFill(NNN, i1, a, k, points);
}

int countLines(std::istream& in) {
    int lines = 0;
    std::string line;
    while (std::getline(in, line)) ++lines;
    // The last getline left the failbit set, and seekg does nothing on a failed stream, so the
    // order matters.
    in.clear();
    in.seekg(0);
    return lines;
}

double readNumber(std::istream& in) {
    double value = 0.0;
    if (!(in >> value)) value = 0.0;
    return value;
}

}  // namespace ref
