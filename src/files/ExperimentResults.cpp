/*
 * Reads the size and label records of a superparamagnetic experiment, checking the method first,
 * then for a run still going on, then the records themselves. Both functions share these checks;
 * readSpmcResults only adds the reading of the file.
 */
#include "files/ExperimentResults.h"

#include "files/RunLock.h"

namespace pxc {

bool readSpmcResults(const std::string& path, ExperimentInput& input, ClusterSizeData& data,
                     std::string& error) {
    ExperimentFileText file;
    return file.read(path, input, error) && readSpmcResultsOf(path, file, input, data, error);
}

bool readSpmcResultsOf(const std::string& path, const ExperimentFileText& file, const ExperimentInput& input,
                       ClusterSizeData& data, std::string& error) {
    if (input.method != Method::Superparamagnetic) {
        error = path + ": line 15 names \"" + input.methodLine + "\", not \"" + kMethodSpmc + "\"";
        return false;
    }
    // A file being written is no fault of the file: say the run is still going on.
    error = runGoingOnProblem(path);
    if (!error.empty()) return false;
    data = ClusterSizeData::fromText(file.text());
    // Asked after parsing, since the text may be mapped and can change during it, and before
    // problem(), so that a fault caused by the change is not blamed on the records.
    if (file.changed()) {
        data = ClusterSizeData();
        error = path + ": " + kFileChangedWhileRead;
        return false;
    }
    if (!data.problem().empty()) {
        error = path + ": " + data.problem();
        return false;
    }
    if (data.temperatures().empty()) {
        error = path + " holds no results of a run";
        return false;
    }
    return true;
}

}  // namespace pxc
