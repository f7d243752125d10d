#pragma once
// Whether a command may write its output file. An output never replaces a file the
// command reads or the experiment names (the experiment, its matrix, a points table),
// compared as files (device and inode, links followed), whatever the user asks; an
// existing file of another kind than the command writes is replaced only when the
// user insists (--force), and a matrix only then. Every front end asks this one check
// and shows its one-line refusal.
#include <string>
#include <vector>

namespace pxc {

// What the output holds; an existing file is recognised by its first bytes.
enum class OutputKind {
    LabelsCsv,       // first line "point,cluster"
    MapCsv,          // first line "point,x,y"
    Pdf,             // "%PDF-"
    Image,           // PNG, JPEG or BMP signature
    EvaluationText,  // an empty line, then "Temperature = ..."
    Matrix,          // any existing file: replaced only with force
    Experiment,      // any existing file: replaced only with force (results never: see
                     // holdsResults, NewExperiment.h)
    NeighbourGraph,  // any existing file: replaced only with force, as a matrix
};

// Kinds that replace an existing file of any content only when the user insists.
inline bool replacedOnlyWithForce(OutputKind kind) {
    return kind == OutputKind::Matrix || kind == OutputKind::Experiment || kind == OutputKind::NeighbourGraph;
}

// A file the command reads, and what it is to the user ("the experiment file").
struct OutputInput {
    std::string path;
    std::string role;
};

struct OutputTarget {
    std::string path;
    OutputKind kind = OutputKind::Matrix;
    // The user asked to replace an existing file whatever it holds (--force, or a
    // file dialog that confirmed it). Never lets an input be replaced.
    bool force = false;
    std::vector<OutputInput> inputs;
    // How the user names another output, ending the refusal.
    std::string otherFile = "choose another file with -o";
};

// Empty when `target.path` may be written; otherwise the refusal, one line of the shape
// "<path> is ...; <what to do>" with the path shown escaped.
std::string outputTargetProblem(const OutputTarget& target);

// The experiment file and the matrix its line 14 names (found as the run finds it);
// only the experiment when it cannot be read as one.
std::vector<OutputInput> experimentInputs(const std::string& experimentPath);

}  // namespace pxc
