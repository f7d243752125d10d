#pragma once
// The two inner loops of the neighbour tree's search, written for AVX-512 and for
// AVX2 (chosen once by the processor) and plainly for any other:
// - the distances of a block of queries to the boxes of a node's two children, the
//   queries side by side;
// - a query's look at a leaf: its distances to the items in single precision, from
//   coordinates taken relative to the leaf's centre, sixteen items side by side, each
//   with a lower and an upper bound on the distance proper that covers the rounding,
//   and which items may lie within a given bound (none is lost to rounding).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pxc {

enum class KernelLevel { Plain, Avx2, Avx512 };

// The levels this processor runs, plain first, the best (the default) last.
std::vector<KernelLevel> availableKernelLevels();
KernelLevel bestKernelLevel();
const char* kernelLevelName(KernelLevel level);

// Queries stored feature by feature: feature d of query q at values[d stride + q],
// stride a multiple of kQueryLanes, the columns readable up to stride.
constexpr int kQueryLanes = 8;
struct QueryColumns {
    const double* values;
    int stride;
    int count;
    int features;
};

// A node's children's boxes, lower and upper corners.
struct ChildBoxes {
    const double* firstLower;
    const double* firstUpper;
    const double* secondLower;
    const double* secondUpper;
};

// Per query (into first and second, stride long): the sum of the squared (or
// absolute) gaps between it and each box, 0 inside; the terms added in feature order.
void boxDistances(const QueryColumns& queries, const ChildBoxes& boxes, bool squared, double* first, double* second,
                  KernelLevel level = bestKernelLevel());

// Items per chunk: a leaf's coordinates are stored chunk by chunk, feature by feature
// within a chunk (feature d of item t of chunk c at (c f + d) kLeafLanes + t).
constexpr int kLeafLanes = 16;

// A leaf's items, relative to its centre.
struct LeafChunks {
    const float* values;
    int chunks;
    int features;
};

// Writes item t of a leaf (its coordinates `item`, features of them) relative to the
// leaf's centre into the leaf's chunks. Gaps too large for single precision are
// stored as 0: a visit that far out measures in double precision instead.
void storeLeafItem(float* chunks, int features, int t, const double* item, const double* centre);

struct LeafVisit {
    LeafChunks leaf;
    const double* query;   // the query's coordinates
    const double* centre;  // the leaf's centre
    double radius;         // the largest gap of an item's coordinate to the centre
    double bound;          // every item within this distance (in double precision) must pass
    bool squared;          // sum of squared gaps, or of absolute gaps
};

// Where a visit writes what it finds: per chunk c, the items' single-precision sums S'
// at sums[c kLeafLanes + t] and bit t of masks[c] set when the item may lie within the
// bound. Items past the leaf's end are stored as NaN and never pass.
struct LeafFindings {
    float* relative;  // features: the query minus the centre, in single precision
    float* sums;
    std::uint32_t* masks;
};

// What a sum S' says of the item's distance D:
// lowFactor S' - lowShift <= D <= highFactor S' + highShift.
struct SumBounds {
    bool valid = false;  // false: single precision cannot be trusted so far from the centre
    double lowFactor = 0, lowShift = 0, highFactor = 0, highShift = 0;
    double lower(float sum) const { return lowFactor * sum - lowShift; }
    double upper(float sum) const { return highFactor * sum + highShift; }
};

// Screens a leaf for a query. When the result is not valid nothing is written: every
// item must be measured in double precision.
SumBounds screenLeaf(const LeafVisit& visit, const LeafFindings& out, KernelLevel level = bestKernelLevel());

// A buffer of floats whose data start on a 64-byte boundary (a chunk a cache line).
class AlignedFloats {
public:
    void assign(std::size_t count, float value);
    float* data() { return m_storage.data() + m_offset; }
    const float* data() const { return m_storage.data() + m_offset; }

private:
    std::vector<float> m_storage;
    std::size_t m_offset = 0;
};

}  // namespace pxc
