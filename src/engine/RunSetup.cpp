/*
 * Guards the two ends of a run and words the refusals. startRun() checks the step width, then the
 * number of points, and opens the records last; the first check that fails is reported and decides
 * the status. finishRecords() closes the same records and turns their flags into the final status.
 */
#include "engine/RunSetup.h"

#include <cmath>

#include "engine/EscapedText.h"
#include "engine/MappedFile.h"
#include "engine/TextFormat.h"

namespace pxc {

std::string tooManyPointsText(long long NP) {
    std::string text = "The expected number of points, NP = ";
    appendInteger(text, NP);
    text += " exceeds the maximal allowable number of points, maxindex = ";
    appendInteger(text, maxindex);
    return text;
}

std::string tooManyPointsMessage(long long NP) { return tooManyPointsText(NP) + "\nThe program will be terminated."; }

std::string invalidStepWidthMessage(double deltaT) {
    std::string text = "The temperature step width ";
    appendDouble(text, deltaT);
    text +=
        " is not greater than 0, so the temperature ladder would never end.\n"
        "Please enter a value 'Tmax' greater than 'Tmin'.";
    return text;
}

// NaN fails the first comparison; infinity passes it and is caught by the second.
bool stepWidthUsable(double deltaT) { return deltaT > 0 && std::isfinite(deltaT); }

bool matrixChangedWhileRead(const RunMatrix& matrix, const std::string& matrixPath, ProgressSink& progress) {
    if (!matrix.changed) return false;
    progress.error("matrix '" + escapeControlBytes(matrixPath) + "': " + kFileChangedWhileRead + "; nothing was written");
    return true;
}

RunStart startRun(double deltaT, long long lines, const std::string& experimentPath, RecordWriter& records,
                  ProgressSink& progress, long long pointLimit) {
    RunStart start;
    if (!stepWidthUsable(deltaT)) {
        progress.error(invalidStepWidthMessage(deltaT));
        start.status = RunStatus::InvalidParameters;
        return start;
    }
    // With the default limit 5000 points pass and 5001 are refused.
    if (pointLimit >= 0 && lines > pointLimit) {
        progress.error(tooManyPointsMessage(lines));
        start.status = RunStatus::TooManyPoints;
        return start;
    }
    start.NP = static_cast<int>(lines);
    // Opening for appending creates a missing file, so this follows the other checks: a run
    // refused by them leaves no new file behind.
    if (!records.open(experimentPath)) {
        progress.error(experimentNotOpenMessage(experimentPath));
        start.status = RunStatus::ExperimentNotWritable;
    }
    return start;
}

RunStatus finishRecords(RecordWriter& records, bool stopped, const std::string& experimentPath,
                        ProgressSink& progress) {
    // Closing comes first because the last check and the last possible write error happen there. A
    // change also sets failed(), hence changed() is asked before it.
    records.close();
    if (records.changed()) {
        progress.error(experimentChangedMessage(experimentPath));
        return RunStatus::ExperimentChanged;
    }
    if (stopped) return RunStatus::Stopped;
    if (records.failed()) {
        progress.error(experimentWriteFailedMessage(experimentPath));
        return RunStatus::WriteFailed;
    }
    return RunStatus::Completed;
}

}  // namespace pxc
