// A file cut short by another program while it is checked or read: every reader says
// the file changed while it was read, and none takes what it saw for the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "files/MatrixCheck.h"
#include "files/PointsFile.h"
#include "support/cut_after_mapping.h"
#include "support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

using pxc::testing::CutAfterMapping;

// Entry (i, j) is i + j off the diagonal and 0 on it, so the matrix is symmetric and each line has
// as many values as there are lines. For n = 3 the text is "0 1 2", "1 0 3", "2 3 0", which the
// matrix check accepts when nothing cuts it.
std::string squareMatrix(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) text += (j ? " " : "") + std::to_string(i == j ? 0 : i + j);
        text += "\n";
    }
    return text;
}

std::string pointsTable(int n) {
    std::string text = "x,y\n";
    for (int i = 0; i < n; ++i) text += std::to_string(i) + "," + std::to_string(i * i % 17) + "\n";
    return text;
}

TEST(CutFile, EveryReaderSaysTheFileChanged) {
    const pxc::testing::ScratchDir scratch;
    const fs::path dir = scratch.path;
    // One path serves every round. Each round writes the whole content again, so a cut made in one
    // round does not carry over to the next.
    const std::string path = (dir / "f.txt").string();
    struct Case {
        const char* reader;
        std::string content;
        std::function<std::string(const std::string&)> read;  // what the reader says
    };
    const Case cases[] = {
        {"check", squareMatrix(300), [](const std::string& p) { return pxc::checkMatrixFile(p).reason(); }},
        {"check and read on two threads", squareMatrix(300),
         [](const std::string& p) {
             pxc::RunMatrixSettings settings;
             settings.threads = 2;
             const pxc::CheckedMatrixRead read = pxc::checkAndReadMatrix(p, settings);
             // The check's reason is not enough here: the combined read must also hand back no
             // matrix, so a caller cannot take a partly read one for the file.
             EXPECT_EQ(read.matrix.NP, 0);
             return read.check.reason();
         }},
        {"points table", pointsTable(3000),
         [](const std::string& p) {
             pxc::PointsTable points;
             pxc::PointsError error;
             EXPECT_FALSE(pxc::readPointsFile(p, 5000, points, error));
             return error.text(p);
         }},
    };
    const std::string checkAgain = "the file changed while it was read; check it again once it is complete";
    // Matched to cases by index, so a new case needs its message at the same place. Only the
    // points table message starts with the path.
    const std::string said[] = {checkAgain, checkAgain, path + ": the file changed while it was read"};
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        // A cut to nothing and a cut to a third of the content, which leaves some rows readable
        // that must still not pass for the file.
        for (std::size_t keep : {std::size_t(0), c.content.size() / 3}) {
            // The temporary stream closes at the end of the statement, so all bytes are in the
            // file before the cut is set up.
            std::ofstream(path, std::ios::binary) << c.content;
            CutAfterMapping cut(path, static_cast<off_t>(keep));
            EXPECT_EQ(c.read(path), said[k]) << c.reader << ", " << keep << " bytes kept";
        }
    }
    // Without this control a reader that reported a change for every file would pass all the
    // rounds above.
    std::ofstream(path, std::ios::binary) << squareMatrix(300);
    EXPECT_TRUE(pxc::checkMatrixFile(path).valid()) << "a file left alone";
}

}  // namespace
