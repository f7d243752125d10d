/*
 * Finds the largest magnitude, then lowers every value's exponent by that magnitude's own: 6 and
 * -3 become 0.75 and -0.375, with exponent 3.
 */
#include "engine/UnitScale.h"

#include <algorithm>
#include <cmath>

namespace pxc {

UnitScale scaleToUnit(double* values, std::size_t count) {
    UnitScale scale;
    double largest = 0;
    for (std::size_t k = 0; k < count; ++k) largest = std::max(largest, std::fabs(values[k]));
    if (largest == 0) return scale;
    scale.allZero = false;
    std::frexp(largest, &scale.exponent);
    for (std::size_t k = 0; k < count; ++k) values[k] = std::ldexp(values[k], -scale.exponent);
    return scale;
}

}  // namespace pxc
