#pragma once
// The neighbour-graph file: every item's k nearest neighbours, made once from a feature
// table by pxc neighbours and run by the superparamagnetic method in place of a
// distance matrix when there are too many items for a matrix. Text, LF line ends:
//
//   PXC neighbour graph                 (no matrix line starts with this)
//   format 1
//   points N
//   neighbours k
//   metric euclidean|manhattan|chebyshev|cosine|correlation
//   standardized yes|no
//   columns all|<the columns as given>
//   search exact|approximate
//   source <the feature table as named, control bytes escaped>
//   then N lines, line i for point i (points numbered from 1): k pairs
//   "neighbour distance", blank-separated, nearest first; equal distances in
//   increasing neighbour number. A point is never its own neighbour; an exact
//   duplicate is a neighbour at distance 0.
//
// Distances are written in the shortest text that reads back as the same double.
#include <string>
#include <string_view>
#include <vector>

namespace pxc {

// The first line of every neighbour-graph file.
constexpr char kGraphFileFirstLine[] = "PXC neighbour graph";
constexpr int kGraphFileFormat = 1;

// The provenance the header carries.
struct GraphFileHeader {
    int format = kGraphFileFormat;
    long long points = 0;
    int k = 0;
    std::string metric = "euclidean";
    bool standardized = false;
    std::string columns = "all";
    std::string search = "exact";
    std::string source;
};

// Point p's neighbours (both 0-based) are index[p * k .. p * k + k - 1], nearest first,
// with their distances at the same places of `distance`.
struct NeighbourLists {
    int points = 0;
    int k = 0;
    std::vector<int> index;
    std::vector<double> distance;

    int neighbour(int p, int rank) const { return index[static_cast<std::size_t>(p) * k + rank]; }
    double distanceTo(int p, int rank) const { return distance[static_cast<std::size_t>(p) * k + rank]; }
};

// True when `head` (the first bytes of a file, a UTF-8 byte-order mark allowed) starts
// with the graph file's first line.
bool startsAsGraphFile(std::string_view head);
// True when the regular file at `path` is a neighbour-graph file by its first line.
// False when it cannot be read.
bool isGraphFile(const std::string& path);

// The header lines, each ended by LF.
std::string graphFileHeaderText(const GraphFileHeader& header);
// Appends point p's line, ended by LF.
void appendGraphLine(std::string& out, const NeighbourLists& lists, int p);

struct GraphReadSettings {
    int knear = 0;  // neighbours kept per point, the first ones of each line; 0: all k
    bool headerOnly = false;
};

struct GraphFileRead {
    bool ok = false;
    // Why not: "line L: ..." (or why the file cannot be opened); the caller names the file.
    std::string error;
    bool changed = false;  // another program changed the file while it was read
    GraphFileHeader header;
    NeighbourLists lists;  // the first `knear` neighbours of each point
};

// Reads and checks the whole file: the header's lines, keys and values, exactly
// `points` lines of exactly k pairs, each neighbour a point number other than the
// line's own and not repeated in the line, each distance a finite decimal >= 0 and not
// below the one before it. knear must not exceed k.
GraphFileRead readGraphFile(const std::string& path, const GraphReadSettings& settings);
GraphFileRead readGraphText(std::string_view text, const GraphReadSettings& settings);

}  // namespace pxc
