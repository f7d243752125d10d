#pragma once
// The PDF report of a sequential run beside its experiment file (pxc report, the tree
// window on opening), passed through the output check first.
#include <string>

#include "report/ExperimentReports.h"

namespace pxc {

struct ReportOrder {
    std::string experimentPath;
    bool force = false;  // replace a file of that name that is no PDF
};

struct ReportOutcome {
    bool ok = false;
    std::string error;  // why not, naming the file
    SequentialReportOutcome written;
};

// Refuses a file that is no sequential experiment, is being run, or holds a tree that
// is malformed or incomplete; then writes the report.
ReportOutcome reportExperiment(const ReportOrder& order);

// The output check and the report alone, for a tree the caller has read and shown
// already (the tree window says itself what is wrong with it).
ReportOutcome writeReportOf(const ReportOrder& order);

}  // namespace pxc
