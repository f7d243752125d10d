#pragma once
// Bringing numbers of any size into units of their largest magnitude before they are
// squared or summed: by a power of two, so that the division is exact and the results
// of ordinary numbers come out bit for bit as without it, while numbers near either
// end of the range of double neither overflow nor vanish.
#include <cstddef>

namespace pxc {

struct UnitScale {
    int exponent = 0;      // the values were divided by 2^exponent
    bool allZero = true;   // every value is 0 (nothing was divided)
};

// Divides the values by the power of two that brings the largest magnitude into
// [0.5, 1). Exact for every value but those that end up below the normal range, which
// are negligible beside the largest.
UnitScale scaleToUnit(double* values, std::size_t count);

}  // namespace pxc
