#pragma once
// The exact test of one pair of points: did their spin codes agree in at least `need`
// of the recorded samples? Rows are compared 16 bytes at a time and the test stops as
// soon as the answer is certain either way (most pairs of unrelated points fail within
// the first few dozen samples).
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pxc {

#if defined(__SSE2__)
// Codes compared per vector step.
template <typename Code>
constexpr int kLanes = 16 / static_cast<int>(sizeof(Code));

// The number of set bytes (0xFF) of a comparison result, summed by the SAD instruction
// (no popcount instruction is assumed).
inline int setBytes(__m128i comparison) {
    const __m128i ones = _mm_and_si128(comparison, _mm_set1_epi8(1));
    const __m128i sums = _mm_sad_epu8(ones, _mm_setzero_si128());
    return _mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4);
}

inline __m128i load(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }

// Equal codes among the kLanes codes at a and b.
inline int equalLanes(const std::uint8_t* a, const std::uint8_t* b) {
    return setBytes(_mm_cmpeq_epi8(load(a), load(b)));
}
inline int equalLanes(const std::uint16_t* a, const std::uint16_t* b) {
    return setBytes(_mm_cmpeq_epi16(load(a), load(b))) / 2;  // two bytes per lane
}
#endif

// Rows a and b hold `length` codes; 1 <= need <= length.
template <typename Code>
bool agreesAtLeast(const Code* a, const Code* b, int length, int need) {
    const int allowed = length - need;  // disagreements the pair can afford
    int disagree = 0;
    int k = 0;
#if defined(__SSE2__)
    constexpr int lanes = kLanes<Code>;
    for (; k + lanes <= length; k += lanes) {
        disagree += lanes - equalLanes(a + k, b + k);
        if (disagree > allowed) return false;
        if (k + lanes - disagree >= need) return true;
    }
#endif
    for (; k < length; ++k) {
        disagree += a[k] != b[k];
        if (disagree > allowed) return false;
    }
    return true;
}

// The number of samples in which rows a and b differ (their Hamming distance).
template <typename Code>
int disagreements(const Code* a, const Code* b, int length) {
    int disagree = 0;
    int k = 0;
#if defined(__SSE2__)
    constexpr int lanes = kLanes<Code>;
    for (; k + lanes <= length; k += lanes) disagree += lanes - equalLanes(a + k, b + k);
#endif
    for (; k < length; ++k) disagree += a[k] != b[k];
    return disagree;
}

// The exact decision for one pair of points i, j: are `need` (or more) equal samples
// recorded? Rows are point-major, `stride` codes apart.
template <typename Code>
struct PairTest {
    const Code* codes;
    int length;
    std::size_t stride;

    const Code* row(int i) const { return codes + static_cast<std::size_t>(i) * stride; }
    bool operator()(int i, int j, int need) const {
        if (need <= 0) return true;
        if (need > length) return false;
        return agreesAtLeast(row(i), row(j), length, need);
    }
};

}  // namespace pxc
