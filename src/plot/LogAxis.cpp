#include "plot/LogAxis.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "plot/PlotMath.h"

namespace pxc {

double logAxisCoordinate(double value) {
    if (!(value > 0.0) || !std::isfinite(value)) return std::numeric_limits<double>::quiet_NaN();
    return std::log10(value);
}

std::vector<LogTick> logTicks(double lo, double hi, int maxMajor, int minorDecades) {
    std::vector<LogTick> ticks;
    if (!std::isfinite(lo) || !std::isfinite(hi)) return ticks;
    if (hi < lo) std::swap(lo, hi);
    // Values beyond what a double holds have no ticks.
    lo = std::max(lo, -300.0);
    hi = std::min(hi, 300.0);
    if (hi < lo) return ticks;
    const int first = static_cast<int>(std::floor(lo));
    const int last = static_cast<int>(std::ceil(hi));
    const int decades = last - first;
    const int every = std::max(1, (decades + std::max(1, maxMajor) - 1) / std::max(1, maxMajor));
    const bool minor = decades <= minorDecades;
    for (int d = first; d <= last; ++d) {
        const double decade = std::pow(10.0, d);
        if (d % every == 0 && d >= lo - 1e-12 && d <= hi + 1e-12)
            ticks.push_back(LogTick{static_cast<double>(d), decade, true, formatAtResolution(decade, decade)});
        if (!minor) continue;
        for (int k = 2; k <= 9; ++k) {
            const double c = d + std::log10(static_cast<double>(k));
            if (c >= lo && c <= hi) ticks.push_back(LogTick{c, k * decade, false, std::string()});
        }
    }
    return ticks;
}

}  // namespace pxc
