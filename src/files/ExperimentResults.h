#pragma once
// The results of a superparamagnetic experiment file, refused with one clear message
// when the file names another method, is being run (its lock is held), or holds no
// readable results.
#include <string>

#include "files/ClusterSizeData.h"
#include "files/ExperimentFile.h"

namespace pxc {

// False with `error` (naming the file) when the experiment cannot be read, is not a
// superparamagnetic one, is being run by another process, or holds no readable results. `input` gets its input lines.
bool readSpmcResults(const std::string& path, ExperimentInput& input, ClusterSizeData& data,
                     std::string& error);

// The same for an experiment whose text and input lines were read already
// (ExperimentFileText): the file is read once.
bool readSpmcResultsOf(const std::string& path, const ExperimentFileText& file, const ExperimentInput& input,
                       ClusterSizeData& data, std::string& error);

}  // namespace pxc
