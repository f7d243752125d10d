#pragma once
// Where an experiment file stands: fresh from Save (its 16 input lines), being run by
// a process now, or holding results (whole or cut short).
#include <string>

namespace pxc {

enum class ExperimentState { Fresh, BeingRun, Results };

// True when the file holds anything but line ends and blanks after its 16 input lines.
bool holdsResults(const std::string& experimentPath);

// A live run lock comes first: a file under a run is neither fresh nor finished.
ExperimentState experimentState(const std::string& experimentPath);

}  // namespace pxc
