// The neighbour tree's vector kernels at every level this processor runs, against
// distances computed in long double: a leaf's single-precision sums must bound each
// item's distance from both sides and let every item within the bound through, far
// from the origin, at tiny and huge scales, for both norms; the box distances must be
// the plain sums of gaps.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/TreeKernels.h"

namespace pxc {
namespace {

struct LeafCase {
    const char* name;
    int items;
    int features;
    double offset;  // added to every coordinate
    double scale;   // the items' spread
};

// One leaf in two forms: the double rows, from which the exact distances are computed, and the
// single-precision chunks the kernel reads. Both must describe the same items in the same order,
// as item i of one is checked against item i of the other.
struct Leaf {
    std::vector<double> rows;  // item-major
    std::vector<double> centre;
    double radius = 0;
    AlignedFloats chunks;
    int chunkCount = 0;
};

// Items drawn around the offset, some repeated exactly; stored as the tree stores a leaf.
Leaf makeLeaf(const LeafCase& c, std::mt19937& engine) {
    std::normal_distribution<double> normal(0.0, 1.0);
    Leaf leaf;
    const int f = c.features;
    // Items 4, 9, 14 and so on copy the item before them, which gives exact ties at the bound. The
    // copied row is already complete because the rows are filled item by item.
    for (int i = 0; i < c.items; ++i)
        for (int d = 0; d < f; ++d)
            leaf.rows.push_back(i % 5 == 4 ? leaf.rows[static_cast<std::size_t>(i - 1) * f + d]
                                           : c.offset + c.scale * normal(engine));
    leaf.centre.assign(f, 0.0);
    // The centre is the middle of the items' range on each feature, and the radius is the largest
    // distance from it on any single feature, not a Euclidean length. Coordinates from 1 to 4 give
    // centre 2.5 and raise the radius to at least 1.5. Both sides are measured because the rounded
    // middle may lie slightly nearer to one end.
    for (int d = 0; d < f; ++d) {
        double lower = leaf.rows[d], upper = leaf.rows[d];
        for (int i = 0; i < c.items; ++i) {
            lower = std::min(lower, leaf.rows[static_cast<std::size_t>(i) * f + d]);
            upper = std::max(upper, leaf.rows[static_cast<std::size_t>(i) * f + d]);
        }
        leaf.centre[d] = 0.5 * (lower + upper);
        leaf.radius = std::max({leaf.radius, upper - leaf.centre[d], leaf.centre[d] - lower});
    }
    // Rounds up to whole chunks: with 16 lanes, 87 items would need (87 + 15) / 16 = 6.
    leaf.chunkCount = (c.items + kLeafLanes - 1) / kLeafLanes;
    // Slots that no item fills keep NaN. A sum with NaN in it is NaN and compares false with any
    // bound, so padding cannot pass as an item; the last check of the leaf test relies on this.
    leaf.chunks.assign(static_cast<std::size_t>(leaf.chunkCount) * f * kLeafLanes, std::nanf(""));
    for (int i = 0; i < c.items; ++i)
        storeLeafItem(leaf.chunks.data(), f, i, &leaf.rows[static_cast<std::size_t>(i) * f], leaf.centre.data());
    return leaf;
}

// Returns the sum without a square root, so in the squared case the result and the bound taken
// from it are squared distances. The cast comes before the subtraction so that the gap itself is
// formed in long double.
long double exactDistance(const double* x, const double* y, int f, bool squared) {
    long double sum = 0;
    for (int d = 0; d < f; ++d) {
        const long double gap = static_cast<long double>(x[d]) - y[d];
        sum += squared ? gap * gap : std::fabs(gap);
    }
    return sum;
}

TEST(TreeKernels, LeafSumsBoundEveryDistanceAndLetEveryItemWithinTheBoundThrough) {
    // The scales 1e-300 and 1e200 lie below and above what a float can hold, and the offset 1e6
    // with spread 1e-3 would lose the items' differences if the coordinates were rounded to float
    // directly.
    const std::vector<LeafCase> cases = {
        {"one item", 1, 3, 0.0, 1.0},
        {"a full chunk, 10-D", 16, 10, 0.0, 1.0},
        {"five chunks and a part, 10-D", 87, 10, 2.0, 1.0},
        {"16-D far from the origin", 40, 16, 1e6, 1e-3},
        {"2-D, tiny values", 33, 2, 0.0, 1e-300},
        {"4-D, huge values", 20, 4, 0.0, 1e200},
        {"1-D", 70, 1, -5.0, 3.0},
    };
    // One engine serves all cases in turn, so adding or reordering a case changes the items and
    // queries of those after it.
    std::mt19937 engine(7);
    for (const LeafCase& c : cases) {
        const Leaf leaf = makeLeaf(c, engine);
        const int f = c.features;
        for (const bool squared : {true, false}) {
            for (int trial = 0; trial < 6; ++trial) {
                // A query among the items, one near them and one further out.
                std::vector<double> query(leaf.rows.begin() + (trial % c.items) * f,
                                          leaf.rows.begin() + (trial % c.items + 1) * f);
                std::normal_distribution<double> nudge(0.0, c.scale * (trial % 3));
                for (double& x : query) x += nudge(engine);
                std::vector<long double> exact(c.items);
                for (int i = 0; i < c.items; ++i)
                    exact[i] = exactDistance(&leaf.rows[static_cast<std::size_t>(i) * f], query.data(), f, squared);
                // The bound: the distance of one item (ties with its copies included).
                const double bound = static_cast<double>(exact[(trial * 7) % c.items]);
                // All levels get the same query and bound, so a failure at one level only points
                // to that kernel and not to the data.
                for (const KernelLevel level : availableKernelLevels()) {
                    // The caller provides the kernel's buffers: one float per feature, one sum per
                    // lane with padding counted, and one mask word per chunk. They are new for
                    // each level, so results left by one level cannot hide a fault in the next.
                    std::vector<float> relative(f), sums(static_cast<std::size_t>(leaf.chunkCount) * kLeafLanes);
                    std::vector<std::uint32_t> masks(leaf.chunkCount);
                    const LeafVisit visit{LeafChunks{leaf.chunks.data(), leaf.chunkCount, f},
                                          query.data(),
                                          leaf.centre.data(),
                                          leaf.radius,
                                          bound,
                                          squared};
                    const SumBounds found = screenLeaf(visit, LeafFindings{relative.data(), sums.data(), masks.data()}, level);
                    const std::string where = std::string(c.name) + (squared ? ", squared" : ", absolute") + ", " +
                                              kernelLevelName(level) + ", trial " + std::to_string(trial);
                    if (c.scale > 1e100) {
                        EXPECT_FALSE(found.valid) << where;  // beyond single precision: measured in double
                        continue;
                    }
                    // The tiny-value case must get here as well: only the huge scale may be
                    // reported as not valid.
                    ASSERT_TRUE(found.valid) << where;
                    for (int i = 0; i < c.items; ++i) {
                        const float sum = sums[i];
                        // The sum is inexact, so it is judged only through the interval that
                        // lower() and upper() make of it, which must contain the exact distance.
                        EXPECT_LE(found.lower(sum), exact[i]) << where << ", item " << i;
                        EXPECT_GE(found.upper(sum), exact[i]) << where << ", item " << i;
                        // Each item has one bit: with 16 lanes, item 20 would be bit 4 of mask
                        // word 1.
                        const bool passed = (masks[i / kLeafLanes] >> (i % kLeafLanes)) & 1u;
                        // The duty is one-sided: an item within the bound must pass, while one
                        // just beyond it may pass too, since rounding can blur the two.
                        if (exact[i] <= bound) {
                            EXPECT_TRUE(passed) << where << ", item " << i;
                        }
                        // Not everything passes: an item well beyond the bound is held back.
                        if (c.scale == 1.0 && exact[i] > 1.01L * bound + 1e-6L) {
                            // The margin is one percent plus 1e-6, so for a bound of 2 only items
                            // beyond about 2.02 must be held back. Cases with another scale are
                            // not held to it.
                            EXPECT_FALSE(passed) << where << ", item " << i;
                        }
                    }
                    for (int i = c.items; i < leaf.chunkCount * kLeafLanes; ++i)
                        EXPECT_FALSE((masks[i / kLeafLanes] >> (i % kLeafLanes)) & 1u) << where << ", padding " << i;
                }
            }
        }
    }
}

TEST(TreeKernels, BoxDistancesAreTheSumsOfGapsOutsideEachBox) {
    std::mt19937 engine(11);
    std::uniform_real_distribution<double> uniform(-4.0, 4.0);
    for (const int f : {1, 3, 10}) {
        const int count = 21;  // queries; the columns padded to a multiple of the lanes
        // Rounds the column length up to whole lanes: with 8 lanes, 21 queries would give a stride
        // of 24.
        const int stride = (count + kQueryLanes - 1) / kQueryLanes * kQueryLanes;
        // Feature-major: the values of feature d for all queries lie together from d * stride on.
        // The padding stays 0.0 and its results are not checked.
        std::vector<double> columns(static_cast<std::size_t>(stride) * f, 0.0);
        for (int d = 0; d < f; ++d)
            for (int q = 0; q < count; ++q) columns[static_cast<std::size_t>(d) * stride + q] = uniform(engine);
        std::vector<double> firstLower(f), firstUpper(f), secondLower(f), secondUpper(f);
        // The lower side of the first box moves with the feature, from -1.0 down to -1.9 at ten
        // features, so a kernel that mixes up features gives wrong sums. Queries between -4 and 4
        // can fall below, inside and above it.
        for (int d = 0; d < f; ++d) {
            firstLower[d] = -1.0 - d * 0.1;
            firstUpper[d] = 0.5;
            secondLower[d] = 1.0;
            secondUpper[d] = 1.0;  // a box flat on every feature
        }
        const ChildBoxes boxes{firstLower.data(), firstUpper.data(), secondLower.data(), secondUpper.data()};
        for (const bool squared : {true, false}) {
            for (const KernelLevel level : availableKernelLevels()) {
                // Sized by `stride`, not `count`, to leave room for a kernel that writes whole
                // lanes.
                std::vector<double> first(stride), second(stride);
                boxDistances(QueryColumns{columns.data(), stride, count, f}, boxes, squared, first.data(), second.data(),
                             level);
                for (int q = 0; q < count; ++q) {
                    double a = 0, b = 0;
                    for (int d = 0; d < f; ++d) {
                        const double x = columns[static_cast<std::size_t>(d) * stride + q];
                        // At most one of the two differences is positive, and inside the box the
                        // 0.0 wins. For x = 2 and an upper side of 0.5 the gap is 1.5, which adds
                        // 2.25 when squared.
                        const double g = std::max({firstLower[d] - x, x - firstUpper[d], 0.0});
                        const double h = std::max({secondLower[d] - x, x - secondUpper[d], 0.0});
                        a += squared ? g * g : g;
                        b += squared ? h * h : h;
                    }
                    // The tolerance is absolute near zero and relative for large sums, as levels
                    // may add the features in a different order and round differently.
                    EXPECT_NEAR(first[q], a, 1e-12 * (1 + a)) << kernelLevelName(level) << ", " << f << " features";
                    EXPECT_NEAR(second[q], b, 1e-12 * (1 + b)) << kernelLevelName(level) << ", " << f << " features";
                }
            }
        }
    }
}

}  // namespace
}  // namespace pxc
