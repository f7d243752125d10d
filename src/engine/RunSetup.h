#pragma once
// The steps both runs take before any computation: the step width check, the point
// limit of 5000, and opening the experiment file for appending; and the one step
// after it, closing the records with the status of how the run ended.
#include <string>

#include "engine/RecordWriter.h"
#include "engine/RunMatrix.h"
#include "engine/clustering.h"

namespace pxc {

// "The expected number of points, NP = ... exceeds the maximal allowable number of
// points, maxindex = 5000": why a matrix cannot be run.
std::string tooManyPointsText(long long NP);
// The same, followed by "The program will be terminated." on a line of its own: the
// message of a run that meets such a matrix.
std::string tooManyPointsMessage(long long NP);

// The message for a temperature step width that would never end a ladder.
std::string invalidStepWidthMessage(double deltaT);

// True when a ladder with this step width ends (positive and finite).
bool stepWidthUsable(double deltaT);

// Reports through progress.error() that the matrix file changed while the run read
// it, when it did (the run must not go on): "matrix 'PATH': the file changed while it
// was read; nothing was written".
bool matrixChangedWhileRead(const RunMatrix& matrix, const std::string& matrixPath, ProgressSink& progress);

struct RunStart {
    RunStatus status = RunStatus::Completed;  // anything else: the run must not go on
    int NP = 0;  // points of the matrix (0 when the file cannot be opened)
};

// Takes the step width and the matrix's number of points (its lines) and opens
// `records` on the experiment file; reports a refusal through progress.error().
// Nothing is written to the experiment file here. More than `pointLimit` points are
// refused (a negative limit: none, for neighbour-graph files).
RunStart startRun(double deltaT, long long lines, const std::string& experimentPath, RecordWriter& records,
                  ProgressSink& progress, long long pointLimit = maxindex);

// Closes `records` and gives the run's status: ExperimentChanged when another program
// replaced or wrote to the file (before a stop counts), then Stopped when `stopped`,
// WriteFailed when a write failed, else Completed. A failure is reported through
// progress.error().
RunStatus finishRecords(RecordWriter& records, bool stopped, const std::string& experimentPath,
                        ProgressSink& progress);

}  // namespace pxc
