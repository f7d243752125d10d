/*
 * Takes the table options word by word and words the refusals of their values. The two problem
 * functions can also serve as option callbacks, since they return a text that is empty on success.
 */
#include "cli/TableOptions.h"

#include "engine/EscapedText.h"

namespace pxc::cli {

namespace {

// The columns 1..fields but `left`, as --columns takes them: "1-4", "2-5", "1-2,4-5".
std::string columnsBut(long left, long fields) {
    // The caller makes sure there are at least two fields, so one is left to name. For 5 fields,
    // leaving out 1 gives "2-5", 5 gives "1-4" and 2 gives "1,3-5".
    const auto range = [](long first, long last) {
        return first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
    };
    if (left == 1) return range(2, fields);
    if (left == fields) return range(1, fields - 1);
    return range(1, left - 1) + "," + range(left + 1, fields);
}

}  // namespace

bool takeTableOption(const Args& args, std::size_t& i, PointsReading& reading, PointsDistancesRequest& request,
                     std::string& problem) {
    // Stays bound to the option's own word, so it still names the option after i moves to the
    // value.
    const std::string& a = args[i];
    if (a == "--standardize") {
        request.standardize = true;
        return true;
    }
    if (a != "--metric" && a != "--columns") return false;
    if (i + 1 >= args.size()) {
        // Returns true although the value is missing: the option was recognised, and `problem`
        // carries the refusal.
        problem = a + " needs a value";
        return true;
    }
    const std::string& value = args[++i];
    problem = a == "--columns" ? columnsProblem(value, reading) : metricProblem(value, request);
    return true;
}

std::string columnsProblem(const std::string& value, PointsReading& reading) {
    std::string why;
    if (parseColumnChoice(value, reading.columns, why)) return "";
    return "--columns " + quotedExcerpt(value) + ": " + why;
}

std::string metricProblem(const std::string& value, PointsDistancesRequest& request) {
    if (distanceMetricFromName(value, request.metric)) return "";
    return "unknown metric '" + value + "' (" + distanceMetricNames() + ")";
}

std::string leaveOutColumnHint(const PointsError& refused, const PointsReading& reading) {
    // No hint when the user already chose columns, or when the line has a single field and nothing
    // would remain.
    if (!refused.textField || !reading.columns.all() || refused.lineFields <= 1) return "";
    return "; to leave that column out, name the columns to read with --columns (here --columns " +
           columnsBut(refused.field, refused.lineFields) + ")";
}

}  // namespace pxc::cli
