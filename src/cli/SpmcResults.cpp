#include "cli/SpmcResults.h"

#include <iostream>

#include "files/CNumber.h"
#include "files/ExperimentResults.h"

namespace pxc::cli {

bool readSpmcResults(const std::string& command, const std::string& path, ClusterSizeData& data) {
    ExperimentInput input;
    std::string error;
    if (pxc::readSpmcResults(path, input, data, error)) return true;
    std::cerr << "pxc " << command << ": " << error << "\n";
    return false;
}

int findTemperature(const ClusterSizeData& data, const std::string& text) {
    const int index = data.temperatureIndex(text);
    if (index >= 0 || !isWholeCNumber(text)) return index;
    std::size_t used = 0;
    return data.temperatureIndex(formatFixed6(cStrtod(text, used)));
}

void listTemperatures(const ClusterSizeData& data) {
    for (const std::string& t : data.temperatures()) std::cout << t << "\n";
}

}  // namespace pxc::cli
