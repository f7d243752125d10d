// pxc neighbours: a feature table to a neighbour-graph file, the input of runs on more
// items than a distance matrix can hold.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <limits>

#include "actions/PointsGraph.h"
#include "cli/CommandOutput.h"
#include "cli/TableOptions.h"
#include "cli/commands.h"
#include "engine/EscapedText.h"

namespace pxc::cli {

namespace {

const char* const kNeighboursUsage =
    "usage: pxc neighbours TABLE [-o GRAPH] [--k N] [--columns LIST] [--metric NAME]\n"
    "                      [--standardize] [--approximate] [--force]\n"
    "\n"
    "Finds each item's k nearest neighbours in a table of feature vectors and writes them\n"
    "to a neighbour-graph file, which Save, pxc new and pxc run take in place of a distance\n"
    "matrix (superparamagnetic clustering only): for more items than a matrix can hold.\n"
    "TABLE is read as pxc distances reads it: one item per line, the same number of\n"
    "decimal numbers on every line, separated by commas, semicolons, tabs or blanks; a\n"
    "first line of column names, empty lines and lines starting with \"#\" are allowed.\n"
    "\n"
    "The neighbours of an item are the k other items of smallest distance; equal distances\n"
    "go to the item nearer the top of the table. An item's exact duplicates are its\n"
    "neighbours at distance 0.\n"
    "\n"
    "  -o GRAPH         the graph file (default: TABLE without its extension\n"
    "                   + \"_neighbours.txt\")\n"
    "  --k N            neighbours per item (default 10); an experiment on the file may\n"
    "                   use up to N ('k nearest neighbors')\n"
    "  --columns LIST   read only these columns, in this order, as pxc distances does\n"
    "  --metric NAME    euclidean (default), manhattan, chebyshev, cosine or correlation\n"
    "  --standardize    scale every column to mean 0 and standard deviation 1 first\n"
    "  --approximate    a faster approximate search (HNSW; euclidean, cosine and\n"
    "                   correlation); its recall against the exact search is measured on\n"
    "                   a sample of items and printed\n"
    "  --force          replace an existing file (never the table)\n"
    "Exit status: 0 written, 1 failed (nothing written), 2 usage error.\n";

// What parseArgs collects from the command line. An empty table or graph means not given yet:
// parseArgs refuses the first and fills in a default path for the second, so after a successful
// parse both hold a path.
struct NeighboursArgs {
    std::string table;
    std::string graph;
    PointsNeighboursRequest request;
    PointsReading reading;
    bool force = false;
};

// Reads a whole number from 1 up to the largest int, and leaves value untouched when it returns
// false. The count of characters used catches trailing text: "10x" uses 2 of 3 characters and is
// refused. A number such as 3000000000 is refused either by the comparison, where long has 64
// bits, or by the exception stol throws where long has 32. Text without digits throws as well.
bool parseCount(const std::string& text, int& value) {
    std::size_t used = 0;
    try {
        const long parsed = std::stol(text, &used);
        if (used != text.size() || parsed < 1 || parsed > std::numeric_limits<int>::max()) return false;
        value = static_cast<int>(parsed);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// False with `problem` on a usage error.
bool parseArgs(const Args& args, NeighboursArgs& parsed, std::string& problem) {
    // Walks the words once, with i moved on past the value of an option so that the value is not
    // taken for the table. For "--k 5 t.txt" the first round uses up both "--k" and "5", and the
    // next one sees "t.txt".
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // True means the word was a table option, even when its value was wrong; the problem text
        // tells the two apart, so it has to be empty when parseArgs is called. The call can
        // advance i to the value, while a still refers to the option word.
        if (takeTableOption(args, i, parsed.reading, parsed.request.distances, problem)) {
            if (!problem.empty()) return false;
            // After the call i stands on the value, so this keeps the column list as it was typed,
            // next to the parsed form in the reading.
            if (a == "--columns") parsed.request.columns = args[i];
        } else if (a == "-o" || a == "--k") {
            if (i + 1 >= args.size()) {
                problem = a + " needs a value";
                return false;
            }
            // The next word is taken as the value whatever it looks like, including one that
            // starts with a dash.
            const std::string& value = args[++i];
            if (a == "-o") {
                parsed.graph = value;
            } else if (!parseCount(value, parsed.request.k)) {
                problem = "--k needs a whole number of at least 1, not '" + value + "'";
                return false;
            }
        } else if (a == "--approximate") {
            parsed.request.approximate = true;
        } else if (a == "--force") {
            parsed.force = true;
        } else if (!a.empty() && a[0] == '-' && a != "-") {
            problem = "unknown option '" + a + "'";
            return false;
        } else if (parsed.table.empty()) {
            // A lone "-" arrives here too and is taken as the table's name. An empty word leaves
            // the table empty, so the check after the loop still finds it missing.
            parsed.table = a;
        } else {
            problem = "expected one table file";
            return false;
        }
    }
    if (parsed.table.empty()) {
        problem = "expected a table file";
        return false;
    }
    // The default is derived from the table's name, which may come after the options, so it has to
    // wait until the loop is done. An empty value for -o gets the default as well.
    if (parsed.graph.empty()) parsed.graph = defaultNeighboursPath(parsed.table);
    return true;
}

}  // namespace

int cmdNeighbours(const Args& args) {
    // Asked before parsing, so help is given even when the other words would be a usage error.
    if (wantsHelp(args)) {
        std::cout << kNeighboursUsage;
        return 0;
    }
    NeighboursArgs parsed;
    std::string problem;
    if (!parseArgs(args, parsed, problem)) {
        // The problem quotes words from the command line, which may hold control bytes; they are
        // escaped before they reach the terminal.
        std::cerr << "pxc neighbours: " << escapeControlBytes(problem) << "\n\n" << kNeighboursUsage;
        return 2;
    }
    // Started before the table is read, so the time printed covers reading, searching and writing
    // together. The steady clock keeps it right when the system time is changed meanwhile.
    const auto started = std::chrono::steady_clock::now();
    PointsGraphOrder order;
    order.pointsPath = parsed.table;
    order.graphPath = parsed.graph;
    order.reading = parsed.reading;
    order.request = parsed.request;
    order.force = parsed.force;
    order.tableRole = "the table";
    const PointsGraphOutcome outcome = writePointsGraph(order);
    if (!outcome.ok) {
        // The hint about leaving out a column is added only when the table itself was refused; for
        // other failures, the error stands alone.
        const std::string hint = outcome.tableRefused ? leaveOutColumnHint(outcome.refused, parsed.reading) : "";
        printProblem("neighbours", outcome.error + hint);
        return 1;
    }
    const int items = outcome.items;
    const int features = outcome.features;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    char time[32];
    // One decimal is kept, so 75.26 seconds become "75.3 s".
    std::snprintf(time, sizeof time, "%.1f s", seconds);
    std::cout << "Neighbour graph: " << escapeControlBytes(parsed.graph) << " (" << items << " points, " << features
              << (features == 1 ? " feature" : " features") << ", k = " << parsed.request.k << ", "
              << distanceMetricName(parsed.request.distances.metric) << ", " << outcome.method << ", " << time << ")\n";
    // The exact search has no recall to report, so this line appears only with --approximate. The
    // value is a share with four decimals, for example 0.9800.
    if (parsed.request.approximate) {
        char recall[32];
        std::snprintf(recall, sizeof recall, "%.4f", outcome.recall.recall);
        std::cout << "Recall against exact search on " << outcome.recall.items << " items: " << recall << "\n";
    }
    return 0;
}

}  // namespace pxc::cli
