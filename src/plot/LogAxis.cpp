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
    const auto inView = [&](double c) { return c >= lo - 1e-12 && c <= hi + 1e-12; };
    // The span in view decides, not the decades it touches: a fitted view reaches a
    // little beyond its outermost decades.
    const bool minor = hi - lo <= minorDecades;
    // Within one decade no decade is in view: its values 2..9 carry the labels.
    bool decadeInView = false;
    for (int d = first; d <= last; ++d) decadeInView = decadeInView || inView(d);
    for (int d = first; d <= last; ++d) {
        const double decade = std::pow(10.0, d);
        if (d % every == 0 && inView(d))
            ticks.push_back(LogTick{static_cast<double>(d), decade, true, formatAtResolution(decade, decade)});
        if (!minor && decadeInView) continue;
        for (int k = 2; k <= 9; ++k) {
            const double c = d + std::log10(static_cast<double>(k));
            if (c < lo || c > hi) continue;
            const double value = k * decade;
            ticks.push_back(decadeInView ? LogTick{c, value, false, std::string()}
                                         : LogTick{c, value, true, formatAtResolution(value, decade)});
        }
    }
    return ticks;
}

}  // namespace pxc
