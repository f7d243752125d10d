#include "cli/SpmcResults.h"

#include <iostream>

#include "engine/EscapedText.h"
#include "files/CNumber.h"
#include "files/ExperimentResults.h"

namespace pxc::cli {

bool readSpmcResults(const std::string& command, const std::string& path, ClusterSizeData& data,
                     ExperimentInput* input) {
    ExperimentInput read;
    std::string error;
    if (pxc::readSpmcResults(path, input ? *input : read, data, error)) return true;
    std::cerr << "pxc " << command << ": " << escapeControlBytes(error) << "\n";
    return false;
}

int findTemperature(const ClusterSizeData& data, const std::string& text) {
    const int index = data.temperatureIndex(text);
    if (index >= 0 || !isWholeCNumber(text)) return index;
    std::size_t used = 0;
    // A negative number that rounds to zero (-0, -1e-9) is the listed 0.000000, not
    // the "-0.000000" printf gives it.
    std::string listed = formatFixed6(cStrtod(text, used));
    if (listed == "-0.000000") listed.erase(0, 1);
    return data.temperatureIndex(listed);
}

void listTemperatures(const ClusterSizeData& data) {
    for (const std::string& t : data.temperatures()) std::cout << t << "\n";
}

}  // namespace pxc::cli
