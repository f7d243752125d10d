/*
 * Writes a run's progress to the stream it was given, flushing after each message so a long run
 * shows where it stands. The quiet flag drops all but errors.
 */
#include "cli/CliProgress.h"

#include <cstdio>
#include <ostream>

#include "cli/RunInterrupt.h"
#include "engine/EscapedText.h"
#include "engine/TextFormat.h"

namespace pxc::cli {

// Status texts and engine messages may quote a file's name or content: shown escaped.
void CliProgress::status(const std::string& text) {
    if (!quiet_) out_ << escapeControlBytesKeepingLines(text) << '\n' << std::flush;
}

// Does not look at quiet_.
void CliProgress::error(const std::string& text) { out_ << escapeControlBytesKeepingLines(text) << '\n' << std::flush; }

void CliProgress::temperature(double T, int step) {
    if (quiet_) return;
    std::string line = "T=";
    appendDouble(line, T);
    line += " (step ";
    appendInteger(line, step);
    if (elapsed_) {
        // The steady clock keeps the elapsed time right when the system clock is set during the
        // run.
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        char text[32];
        std::snprintf(text, sizeof text, ", %.1f s", seconds);
        line += text;
    }
    line += ")\n";
    out_ << line << std::flush;
}

void CliProgress::treeNode(long long node, int points) {
    if (!quiet_) out_ << "node " << node << ": " << points << " points\n" << std::flush;
}

void CliProgress::showElapsed() {
    elapsed_ = true;
    start_ = std::chrono::steady_clock::now();
}

// Reads the process-wide flag, so no InterruptWatch has to be passed in.
bool CliProgress::stopRequested() const { return InterruptWatch::received() != 0; }

}  // namespace pxc::cli
