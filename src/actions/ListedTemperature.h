#pragma once
// A temperature named by a user (on the command line, in a script) found among a
// superparamagnetic run's temperatures as they are listed.
#include <string>

#include "files/ClusterSizeData.h"

namespace pxc {

// The position of `text` among the run's temperature texts; a number written otherwise
// (0.05) finds the temperature listed with the same text. -1 when there is none.
int findListedTemperature(const ClusterSizeData& data, const std::string& text);

}  // namespace pxc
