#include "actions/ListedTemperature.h"

#include "files/CNumber.h"

namespace pxc {

int findListedTemperature(const ClusterSizeData& data, const std::string& text) {
    const int index = data.temperatureIndex(text);
    if (index >= 0 || !isWholeCNumber(text)) return index;
    std::size_t used = 0;
    // A negative number that rounds to zero (-0, -1e-9) is the listed 0.000000, not
    // the "-0.000000" printf gives it.
    std::string listed = formatFixed6(cStrtod(text, used));
    if (listed == "-0.000000") listed.erase(0, 1);
    return data.temperatureIndex(listed);
}

}  // namespace pxc
