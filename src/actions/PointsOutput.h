#pragma once
// What the files made from a table of feature vectors (a distance matrix, a neighbour
// graph) share before their writing: the table and how it is read, the output check
// that never replaces the table or another input, and the table read once (or taken as
// the desktop read it to show it).
#include <string>
#include <vector>

#include "files/OutputTarget.h"
#include "files/PointsFile.h"

namespace pxc {

struct PointsOutputOrder {
    std::string pointsPath;
    PointsReading reading;   // the columns read and the item limit
    bool force = false;      // replace an existing file whatever it holds
    std::string tableRole = "the points file";  // how a refusal names the table
    std::vector<OutputInput> otherInputs;       // files besides the table never to replace
    std::string otherFile = "choose another file with -o";  // ends an output refusal
};

struct PointsOutputOutcome {
    bool ok = false;
    std::string error;          // why not, naming the file (and line)
    bool tableRefused = false;  // the table was refused: `refused` says where and why
    PointsError refused;
    int items = 0;
    int features = 0;
};

// Empty when the file of `kind` at `outputPath` may be written, else the output check's refusal.
std::string pointsOutputRefusal(const PointsOutputOrder& order, OutputKind kind, const std::string& outputPath);

// The output check, then the table: `given` when the caller read it already, else
// read from the order's file. False with `outcome` saying why when either refuses.
bool takePointsTable(const PointsOutputOrder& order, OutputKind kind, const std::string& outputPath,
                     PointsTable* given, PointsTable& points, PointsOutputOutcome& outcome);

}  // namespace pxc
