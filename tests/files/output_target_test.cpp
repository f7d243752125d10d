// The one check of every output: never an input (by file identity, links followed),
// an existing file replaced without --force only when it holds what the command
// writes, a matrix only with --force.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/engine_fixtures.h"
#include "files/OutputTarget.h"

namespace fs = std::filesystem;

namespace {

using Scratch = pxc::testing::ScratchDir;

using pxc::OutputKind;

// Puts real files of several kinds into a scratch folder and asks outputTargetProblem whether each
// may be overwritten. An empty answer means allowed, otherwise the text is the refusal to show. A
// table covers pairs of file and output kind with and without force, a second test looks at how an
// odd file name is printed, and the last checks experimentInputs, which yields the kind of input
// list that the target carries.
TEST(OutputTargetTest, RefusesInputsAndForeignFilesAndAllowsItsOwnKind) {
    Scratch s;
    s.write("e.txt", "[Input]\n");
    s.write("m.txt", "0 1\n1 0\n");
    s.write("labels.csv", "point,cluster\n1,1\n");
    s.write("map.csv", "point,x,y\r\n1,0,0\r\n");
    s.write("cells.csv", "a,b\n1,2\n");
    s.write("report.pdf", "%PDF-1.4\n");
    // Only a signature and some filler, so acceptance as an image cannot depend on a picture that
    // decodes.
    s.write("shot.png", "\x89PNG\r\n\x1a\n....");
    s.write("shot.jpg", "\xff\xd8\xff\xe0");
    s.write("e_evaluate.txt", "\nTemperature = 0.050000\n");
    s.write("empty.csv", "");
    fs::create_symlink(s / "e.txt", s / "link.txt");
    // A hard link has a path of its own and nothing to follow; only comparing file identity shows
    // that it is m.txt.
    fs::create_hard_link(s / "m.txt", s / "hard.txt");
    ::mkfifo((s / "fifo").c_str(), 0600);

    struct Case {
        const char* output;
        OutputKind kind;
        bool force;
        // A part of the expected message, not the whole of it.
        const char* refusal;  // empty: allowed
    };
    // Rows that differ only in force show what it can override: cells.csv as a labels CSV is
    // refused without it and allowed with it, while e.txt is refused both ways because it is an
    // input.
    const Case cases[] = {
        {"e.txt", OutputKind::MapCsv, false, "e.txt is the experiment file itself; choose"},
        {"e.txt", OutputKind::MapCsv, true, "e.txt is the experiment file itself; choose"},
        {"link.txt", OutputKind::LabelsCsv, true, "link.txt is the experiment file itself ("},
        {"hard.txt", OutputKind::Matrix, true, "hard.txt is the experiment's matrix itself ("},
        {"m.txt", OutputKind::Pdf, true, "m.txt is the experiment's matrix itself; choose"},
        {"cells.csv", OutputKind::LabelsCsv, false, "cells.csv exists and is not a labels CSV"},
        {"cells.csv", OutputKind::LabelsCsv, true, ""},
        {"map.csv", OutputKind::LabelsCsv, false, "map.csv exists and is not a labels CSV"},
        {"labels.csv", OutputKind::LabelsCsv, false, ""},
        {"map.csv", OutputKind::MapCsv, false, ""},
        {"labels.csv", OutputKind::MapCsv, false, "exists and is not a map CSV"},
        {"report.pdf", OutputKind::Pdf, false, ""},
        {"cells.csv", OutputKind::Pdf, false, "exists and is not a PDF"},
        {"shot.png", OutputKind::Image, false, ""},
        {"shot.jpg", OutputKind::Image, false, ""},
        {"report.pdf", OutputKind::Image, false, "is not a PNG, JPEG or BMP image"},
        {"e_evaluate.txt", OutputKind::EvaluationText, false, ""},
        {"cells.csv", OutputKind::EvaluationText, false, "is not an evaluation file"},
        {"empty.csv", OutputKind::LabelsCsv, false, ""},
        {"fifo", OutputKind::LabelsCsv, false, ""},  // no content to lose; the writer decides
        {"fifo", OutputKind::Matrix, false, "fifo exists; add --force"},
        {"labels.csv", OutputKind::Matrix, false, "labels.csv exists; add --force to replace it, or choose"},
        {"labels.csv", OutputKind::Matrix, true, ""},
        {"new.txt", OutputKind::Matrix, false, ""},
        {"new.csv", OutputKind::LabelsCsv, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        pxc::OutputTarget target;
        target.path = s / c.output;
        target.kind = c.kind;
        target.force = c.force;
        // The label of each input returns in the refusal: "the experiment's matrix" becomes
        // "hard.txt is the experiment's matrix itself".
        target.inputs = {{s / "e.txt", "the experiment file"}, {s / "m.txt", "the experiment's matrix"}};
        const std::string problem = pxc::outputTargetProblem(target);
        // Allowed rows need an exact comparison, because searching for an empty text succeeds in
        // any message.
        if (*c.refusal == '\0') {
            EXPECT_EQ(problem, "");
        } else {
            EXPECT_NE(problem.find(c.refusal), std::string::npos) << problem;
            // The refusal must stay on a single line.
            EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
        }
    }
}

TEST(OutputTargetTest, TheRefusalShowsControlBytesEscaped) {
    Scratch s;
    // The name holds a real escape byte; the message must show it as the four characters \x1B, so
    // that printing it sends no control sequence to a terminal.
    s.write("a\x1b[2Jb.csv", "x\n");
    pxc::OutputTarget target;
    target.path = s / "a\x1b[2Jb.csv";
    target.kind = OutputKind::LabelsCsv;
    const std::string problem = pxc::outputTargetProblem(target);
    EXPECT_NE(problem.find("a\\x1B[2Jb.csv exists"), std::string::npos) << problem;
}

TEST(OutputTargetTest, AnExperimentNamesItsMatrixFoundBesideIt) {
    Scratch s;
    s.write("m.txt", "0 1\n1 0\n");
    std::string lines = "[Input]\n";
    for (int i = 0; i < 12; ++i) lines += "1\n";
    s.write("e.txt", lines + "m.txt\nSuperparamagnetic Clustering\n[Results]\n");
    const std::vector<pxc::OutputInput> inputs = pxc::experimentInputs(s / "e.txt");
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_EQ(inputs[0].path, s / "e.txt");
    // Compares identity, not spelling, so the path may be written in another way.
    EXPECT_TRUE(fs::equivalent(inputs[1].path, s / "m.txt")) << inputs[1].path;
    // An experiment that cannot be read still counts as an input itself; only the matrix entry is
    // absent.
    EXPECT_EQ(pxc::experimentInputs(s / "missing.txt").size(), 1u);
}

}  // namespace
