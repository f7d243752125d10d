#include "engine/TreeKernels.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define PXC_X86_KERNELS 1
#endif

namespace pxc {

namespace {

// Beyond this gap to a leaf's centre (query's plus item's), or where f times its
// square passes kSafeSquares, single precision is not used: summed squares stay far
// below the largest float.
constexpr double kSafeSpread = 1e17;
constexpr double kSafeSquares = 1e37;
// The share of a distance given up so that the bounds need no square root.
constexpr double kShare = 0x1p-10;

// The box distances, written once for a vector of doubles (GCC's vector extensions; a
// plain double for the plain level) and compiled inline into each level's function.
template <typename Vector>
__attribute__((always_inline)) inline void boxesWith(const QueryColumns& queries, const ChildBoxes& boxes,
                                                     bool squared, double* first, double* second) {
    constexpr int lanes = sizeof(Vector) / sizeof(double);
    for (int q = 0; q < queries.count; q += lanes) {
        Vector a{}, b{};
        const Vector zero{};
        for (int d = 0; d < queries.features; ++d) {
            Vector x;
            std::memcpy(&x, queries.values + static_cast<std::size_t>(d) * queries.stride + q, sizeof x);
            // The gap to each box's sides, 0 within it.
            const Vector gBelow = boxes.firstLower[d] - x, gAbove = x - boxes.firstUpper[d];
            const Vector hBelow = boxes.secondLower[d] - x, hAbove = x - boxes.secondUpper[d];
            const Vector gSide = gBelow > gAbove ? gBelow : gAbove, hSide = hBelow > hAbove ? hBelow : hAbove;
            const Vector g = gSide > zero ? gSide : zero, h = hSide > zero ? hSide : zero;
            a += squared ? g * g : g;
            b += squared ? h * h : h;
        }
        std::memcpy(first + q, &a, sizeof a);
        std::memcpy(second + q, &b, sizeof b);
    }
}

void boxesPlain(const QueryColumns& queries, const ChildBoxes& boxes, bool squared, double* first, double* second) {
    boxesWith<double>(queries, boxes, squared, first, second);
}

// A gap to a leaf's centre in single precision; beyond the safe spread (where no visit
// reads it) 0, keeping the conversion within the range of float.
float singleGap(double gap) { return std::fabs(gap) < kSafeSpread ? static_cast<float>(gap) : 0.0f; }

// The query's coordinates minus the centre, in single precision, and the largest gap.
double relativeQuery(const double* query, const double* centre, int f, float* relative) {
    double reach = 0.0;
    for (int d = 0; d < f; ++d) {
        const double gap = query[d] - centre[d];
        reach = std::max(reach, std::fabs(gap));
        relative[d] = singleGap(gap);
    }
    return reach;
}

struct ChunkWork {
    const float* values;  // the leaf's first chunk
    int features;
    const float* relative;
    float threshold;
    bool squared;
    float* sums;
    std::uint32_t* masks;
};

void chunksPlain(const ChunkWork& work, int chunks) {
    const int f = work.features;
    for (int c = 0; c < chunks; ++c) {
        float* const sums = work.sums + static_cast<std::size_t>(c) * kLeafLanes;
        std::fill(sums, sums + kLeafLanes, 0.0f);
        const float* const chunk = work.values + static_cast<std::size_t>(c) * f * kLeafLanes;
        for (int d = 0; d < f; ++d) {
            const float q = work.relative[d];
            for (int t = 0; t < kLeafLanes; ++t) {
                const float gap = chunk[d * kLeafLanes + t] - q;
                sums[t] += work.squared ? gap * gap : std::fabs(gap);
            }
        }
        std::uint32_t mask = 0;
        for (int t = 0; t < kLeafLanes; ++t)
            if (sums[t] <= work.threshold) mask |= 1u << t;
        work.masks[c] = mask;
    }
}

#ifdef PXC_X86_KERNELS

// The leaf's chunks are worked through a few at a time (independent sums, so the
// processor overlaps them), then one at a time.
template <int N>
__attribute__((target("avx512f"))) inline void someChunksAvx512(const ChunkWork& work, int first) {
    const int f = work.features;
    const float* const values = work.values + static_cast<std::size_t>(first) * f * kLeafLanes;
    __m512 sums[N];
    for (int n = 0; n < N; ++n) sums[n] = _mm512_setzero_ps();
    for (int d = 0; d < f; ++d) {
        const __m512 q = _mm512_set1_ps(work.relative[d]);
        for (int n = 0; n < N; ++n) {
            const __m512 gap = _mm512_sub_ps(_mm512_loadu_ps(values + (static_cast<std::size_t>(n) * f + d) * kLeafLanes), q);
            sums[n] = work.squared ? _mm512_fmadd_ps(gap, gap, sums[n]) : _mm512_add_ps(sums[n], _mm512_abs_ps(gap));
        }
    }
    const __m512 threshold = _mm512_set1_ps(work.threshold);
    for (int n = 0; n < N; ++n) {
        _mm512_storeu_ps(work.sums + static_cast<std::size_t>(first + n) * kLeafLanes, sums[n]);
        work.masks[first + n] = _mm512_cmp_ps_mask(sums[n], threshold, _CMP_LE_OQ);
    }
}

__attribute__((target("avx512f"))) void chunksAvx512(const ChunkWork& work, int chunks) {
    int c = 0;
    for (; c + 4 <= chunks; c += 4) someChunksAvx512<4>(work, c);
    for (; c < chunks; ++c) someChunksAvx512<1>(work, c);
}

// A chunk as two halves of eight.
template <int N>
__attribute__((target("avx2,fma"))) inline void someChunksAvx2(const ChunkWork& work, int first) {
    const int f = work.features;
    const float* const values = work.values + static_cast<std::size_t>(first) * f * kLeafLanes;
    const __m256 signBit = _mm256_set1_ps(-0.0f);
    __m256 sums[2 * N];
    for (int n = 0; n < 2 * N; ++n) sums[n] = _mm256_setzero_ps();
    for (int d = 0; d < f; ++d) {
        const __m256 q = _mm256_set1_ps(work.relative[d]);
        for (int n = 0; n < 2 * N; ++n) {
            const float* const at = values + (static_cast<std::size_t>(n / 2) * f + d) * kLeafLanes + (n % 2) * 8;
            const __m256 gap = _mm256_sub_ps(_mm256_loadu_ps(at), q);
            sums[n] = work.squared ? _mm256_fmadd_ps(gap, gap, sums[n])
                                   : _mm256_add_ps(sums[n], _mm256_andnot_ps(signBit, gap));
        }
    }
    const __m256 threshold = _mm256_set1_ps(work.threshold);
    for (int n = 0; n < 2 * N; ++n) _mm256_storeu_ps(work.sums + static_cast<std::size_t>(first) * kLeafLanes + 8 * n, sums[n]);
    for (int n = 0; n < N; ++n) {
        const unsigned low = _mm256_movemask_ps(_mm256_cmp_ps(sums[2 * n], threshold, _CMP_LE_OQ));
        const unsigned high = _mm256_movemask_ps(_mm256_cmp_ps(sums[2 * n + 1], threshold, _CMP_LE_OQ));
        work.masks[first + n] = low | (high << 8);
    }
}

__attribute__((target("avx2,fma"))) void chunksAvx2(const ChunkWork& work, int chunks) {
    int c = 0;
    for (; c + 2 <= chunks; c += 2) someChunksAvx2<2>(work, c);
    for (; c < chunks; ++c) someChunksAvx2<1>(work, c);
}

typedef double Doubles8 __attribute__((vector_size(64)));
typedef double Doubles4 __attribute__((vector_size(32)));

__attribute__((target("avx512f"))) void boxesAvx512(const QueryColumns& queries, const ChildBoxes& boxes, bool squared,
                                                    double* first, double* second) {
    boxesWith<Doubles8>(queries, boxes, squared, first, second);
}

__attribute__((target("avx2,fma"))) void boxesAvx2(const QueryColumns& queries, const ChildBoxes& boxes, bool squared,
                                                   double* first, double* second) {
    boxesWith<Doubles4>(queries, boxes, squared, first, second);
}

#endif

}  // namespace

std::vector<KernelLevel> availableKernelLevels() {
    std::vector<KernelLevel> levels = {KernelLevel::Plain};
#ifdef PXC_X86_KERNELS
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) levels.push_back(KernelLevel::Avx2);
    if (__builtin_cpu_supports("avx512f")) levels.push_back(KernelLevel::Avx512);
#endif
    return levels;
}

KernelLevel bestKernelLevel() {
    static const KernelLevel best = availableKernelLevels().back();
    return best;
}

const char* kernelLevelName(KernelLevel level) {
    switch (level) {
        case KernelLevel::Avx512: return "AVX-512";
        case KernelLevel::Avx2: return "AVX2";
        case KernelLevel::Plain: break;
    }
    return "plain";
}

void boxDistances(const QueryColumns& queries, const ChildBoxes& boxes, bool squared, double* first, double* second,
                  KernelLevel level) {
#ifdef PXC_X86_KERNELS
    if (level == KernelLevel::Avx512) return boxesAvx512(queries, boxes, squared, first, second);
    if (level == KernelLevel::Avx2) return boxesAvx2(queries, boxes, squared, first, second);
#endif
    (void)level;
    boxesPlain(queries, boxes, squared, first, second);
}

namespace {

// Bounds, per feature: storing the item's and the query's gaps to the centre in single
// precision moves each by at most 2^-24 of its size, and their difference is rounded
// once more, so a gap is off by at most eps = 2^-22 spread (twice what is needed). A
// sum S' of f terms rounded in single precision is off by at most f 2^-23 of the exact
// sum Q of the rounded gaps' terms. Absolute gaps: |Q - D| <= f eps. Squared gaps, by
// the triangle inequality on the gap vectors: (sqrt Q - sqrt(f) eps)^2 <= D <=
// (sqrt Q + sqrt(f) eps)^2, and (a +- b)^2 lies within (1 +- l) a^2 +- (1 + 1 / l) b^2
// for any l > 0 (l = kShare: no square root, a thousandth of the distance given up).
// The double-precision distance itself is within f 2^-52 of D: 2^-40 of it is added.
// The small constants cover results in the subnormal range.
SumBounds sumBounds(double spread, int features, bool squared) {
    const double f = features;
    const double eps = 0x1p-22 * spread + 0x1p-140;
    const double relative = f * 0x1p-22 + 0x1p-40;
    SumBounds bounds;
    bounds.valid = true;
    if (squared) {
        bounds.lowFactor = (1 - kShare) * (1 - relative);
        bounds.lowShift = f * eps * eps / kShare + 1e-30;
        bounds.highFactor = (1 + kShare) * (1 + relative);
        bounds.highShift = f * eps * eps * (1 + 1 / kShare) + 1e-30;
    } else {
        bounds.lowFactor = 1 - relative;
        bounds.lowShift = f * eps + 1e-30;
        bounds.highFactor = 1 + relative;
        bounds.highShift = f * eps + 1e-30;
    }
    return bounds;
}

// The largest S' that may belong to a distance within `bound` (inverting the lower
// bound), raised by what rounding it to single precision may take off.
float sumThreshold(double bound, const SumBounds& bounds) {
    const float infinity = std::numeric_limits<float>::infinity();
    if (!(bound < std::numeric_limits<double>::infinity())) return infinity;
    // 1 / (1 - x) <= 1 + x + 2 x^2 for x <= 1/2: no division.
    const double x = 1 - bounds.lowFactor;
    const double threshold = (bound + bounds.lowShift) * (1 + x + 2 * x * x) * (1 + 0x1p-22);
    if (!(threshold < 0.5 * std::numeric_limits<float>::max())) return infinity;
    return static_cast<float>(threshold);
}

}  // namespace

void storeLeafItem(float* chunks, int features, int t, const double* item, const double* centre) {
    float* const at = chunks + static_cast<std::size_t>(t / kLeafLanes) * features * kLeafLanes + t % kLeafLanes;
    for (int d = 0; d < features; ++d) at[d * kLeafLanes] = singleGap(item[d] - centre[d]);
}

SumBounds screenLeaf(const LeafVisit& visit, const LeafFindings& out, KernelLevel level) {
    const int f = visit.leaf.features;
    const double spread = visit.radius + relativeQuery(visit.query, visit.centre, f, out.relative);
    if (!(spread < kSafeSpread && spread * spread * f < kSafeSquares)) return SumBounds{};
    const SumBounds bounds = sumBounds(spread, f, visit.squared);
    const ChunkWork work{visit.leaf.values, f, out.relative, sumThreshold(visit.bound, bounds), visit.squared, out.sums,
                         out.masks};
#ifdef PXC_X86_KERNELS
    if (level == KernelLevel::Avx512) {
        chunksAvx512(work, visit.leaf.chunks);
        return bounds;
    }
    if (level == KernelLevel::Avx2) {
        chunksAvx2(work, visit.leaf.chunks);
        return bounds;
    }
#endif
    (void)level;
    chunksPlain(work, visit.leaf.chunks);
    return bounds;
}

void AlignedFloats::assign(std::size_t count, float value) {
    constexpr std::size_t kAlignment = 64;
    m_storage.assign(count + kAlignment / sizeof(float), value);
    const auto address = reinterpret_cast<std::uintptr_t>(m_storage.data());
    m_offset = ((kAlignment - address % kAlignment) % kAlignment) / sizeof(float);
}

}  // namespace pxc
