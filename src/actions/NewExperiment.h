#pragma once
// Making experiment files without the main window: the checks of Save with its
// messages, and the 16 lines Save writes, for one parameter set or for every
// combination of a parameter sweep.
#include <string>
#include <vector>

#include "actions/ParameterSweep.h"
#include "files/ExperimentFile.h"

namespace pxc {

struct NewExperimentRequest {
    std::string matrixPath;
    Method method = Method::Superparamagnetic;
    // The parameters given; the others keep the main window's defaults. A parameter
    // with more than one value makes a sweep.
    std::vector<ParameterValues> values;
    // One experiment: the file (default <matrix stem>_<spmc|sc>.txt beside the matrix).
    // A sweep: the folder the files go to, created when missing (default the matrix's).
    std::string output;
    bool force = false;  // replace existing experiments that hold no results
};

struct NewExperimentOutcome {
    bool ok = false;
    std::vector<std::string> problems;  // why nothing was written, one line each
    std::vector<std::string> notices;   // what Save would also say (nothing refused)
    std::vector<std::string> written;   // the experiment files, in combination order
};

// Checks everything first (parameters of every combination, the matrix once, every
// target) and writes only when all passes; a failed write stops with the files
// written so far named.
NewExperimentOutcome newExperiments(const NewExperimentRequest& request);

// The matrix path as an experiment in `experimentFolder` names it: its file name when
// it lies in that folder, its absolute path otherwise.
std::string matrixPathFromExperiment(const std::string& matrixPath, const std::string& experimentFolder);

// Why the experiment file `target` of the matrix `matrixPath` may not be written (an
// input, another kind of file without `force`, a folder, being run, holding results);
// empty when it may. `otherFile` is how the user names another file.
std::string experimentTargetProblem(const std::string& target, const std::string& matrixPath, bool force,
                                    const std::string& otherFile);

}  // namespace pxc
