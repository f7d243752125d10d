// The test matrix written to a file: its format, whole or not at all, and the safe
// default folder in the shared temporary folder.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/MatrixReader.h"
#include "engine/engine_fixtures.h"
#include "engine/random.h"
#include "files/MatrixCheck.h"
#include "files/TestMatrixFile.h"

namespace pxc {
namespace {

using testing::readFile;
using testing::ScratchDir;
using testing::writeFile;

TEST(TestMatrixFileTest, MatrixLinesHoldGDistancesThenTheRowNumber) {
    ScratchDir dir;
    const std::string path = dir.file("sub/folder/m.txt");
    std::string error;
    ASSERT_TRUE(writeDistanceMatrix(path, {{0, 0}, {3, 4}, {0, 0.000123456789}}, true, error));
    EXPECT_EQ(readFile(path),
              "0 5 0.000123457 1\n"
              "5 0 4.9999 2\n"
              "0.000123457 4.9999 0 3\n");
    ASSERT_TRUE(writeDistanceMatrix(path, {{0, 0}, {1e6, 0}}, false, error));
    EXPECT_EQ(readFile(path), "0 1e+06\n1e+06 0\n");
    // A folder that cannot be made (a file stands in its place): false and a message.
    error.clear();
    EXPECT_FALSE(writeDistanceMatrix(path + "/inside.txt", {{0, 0}}, false, error));
    EXPECT_NE(error.find(path), std::string::npos);
}

// The test matrix's shape at a small size (pxc generate writes the 5000 points whole).
TEST(TestMatrixFileTest, TheTestMatrixFileHasItsShape) {
    ScratchDir dir;
    const std::string path = dir.file("Kelvo/distmatrix_50.txt");
    const int points = 50;
    std::string error;
    ASSERT_TRUE(writeDistanceMatrix(path, drawGroupedPoints(testMatrixGroups(points)), true, error)) << error;

    // Every line: the distances each followed by a blank, then the row number.
    std::ifstream in(path, std::ios::binary);
    std::string line;
    int lines = 0;
    bool shapeOk = true;
    while (std::getline(in, line)) {
        ++lines;
        const std::string suffix = " " + std::to_string(lines);
        shapeOk = shapeOk && std::count(line.begin(), line.end(), ' ') == points &&
                  line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0;
    }
    EXPECT_EQ(lines, points);
    EXPECT_TRUE(shapeOk);

    // Row 1: group 1 lies in a square of side 96, group 3 far away from it.
    MatrixNumberStream numbers(path);
    std::vector<double> row(points + 1);
    numbers.readRow(row);
    EXPECT_EQ(row[0], 0.0);
    for (int j = 1; j < points / 5; ++j) EXPECT_LT(row[j], 96 * std::sqrt(2.0)) << j;
    for (int j = 3 * points / 5; j < points; ++j) EXPECT_GT(row[j], 199 * std::sqrt(2.0)) << j;
}

// Plain: the same matrix without row numbers, which the matrix check accepts as it is.
TEST(TestMatrixFileTest, PlainMatrixIsTheSameWithoutRowNumbersAndPassesTheCheck) {
    ScratchDir dir;
    const int points = 50;
    std::string error;
    processRandom().seed(7);
    ASSERT_TRUE(writeDistanceMatrix(dir.file("numbered.txt"), drawGroupedPoints(testMatrixGroups(points)), true,
                                    error)) << error;
    processRandom().seed(7);
    ASSERT_TRUE(writeDistanceMatrix(dir.file("plain.txt"), drawGroupedPoints(testMatrixGroups(points)), false,
                                    error)) << error;
    std::ifstream numbered(dir.file("numbered.txt"));
    std::ifstream plain(dir.file("plain.txt"));
    std::string a;
    std::string b;
    int lines = 0;
    bool same = true;
    while (std::getline(numbered, a) && std::getline(plain, b)) {
        ++lines;
        const std::string number = " " + std::to_string(lines);
        same = same && a == b + number;
    }
    EXPECT_TRUE(same) << "line " << lines;
    EXPECT_EQ(lines, points);
    EXPECT_FALSE(std::getline(plain, b));
    const MatrixCheckResult check = checkMatrixFile(dir.file("plain.txt"));
    EXPECT_TRUE(check.valid()) << check.reason();
    EXPECT_EQ(check.rows, points);
    EXPECT_FALSE(checkMatrixFile(dir.file("numbered.txt")).valid());
}

TEST(TestMatrixFileTest, SameGeneratorStateGivesTheSameMatrix) {
    ScratchDir dir;
    const std::string path = dir.file("m.txt");
    std::string error;
    const auto groups = testMatrixGroups(30);
    processRandom().seed(1);
    ASSERT_TRUE(writeDistanceMatrix(path, drawGroupedPoints(groups), true, error));
    const std::string first = readFile(path);
    // Without reseeding the sequence continues and the matrix differs.
    ASSERT_TRUE(writeDistanceMatrix(path, drawGroupedPoints(groups), true, error));
    EXPECT_NE(readFile(path), first);
    processRandom().seed(1);
    ASSERT_TRUE(writeDistanceMatrix(path, drawGroupedPoints(groups), true, error));
    EXPECT_EQ(readFile(path), first);
}

// A size limit stops the write: the earlier file stays whole and no part is left.
TEST(TestMatrixFileTest, AFailedWriteKeepsTheEarlierFile) {
    ScratchDir dir;
    const std::string path = dir.file("m.txt");
    writeFile(path, "earlier\n");
    rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // Ignored, the signal turns into a failed write the writer reports.
    const auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 100000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    const bool written = writeDistanceMatrix(path, drawGroupedPoints(testMatrixGroups(300)), true, error);
    ::setrlimit(RLIMIT_FSIZE, &before);
    ::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(written);
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_EQ(readFile(path), "earlier\n");
    for (const auto& entry : std::filesystem::directory_iterator(dir.file("")))
        EXPECT_EQ(entry.path().filename(), "m.txt");
}

TEST(TestMatrixFileTest, TheDefaultFolderIsTheUsersAlone) {
    ScratchDir dir;
    std::filesystem::create_directories(dir.file("elsewhere"));
    std::filesystem::create_directory_symlink(dir.file("elsewhere"), dir.file("linked"));
    std::filesystem::create_directories(dir.file("shared"));
    ::chmod(dir.file("shared").c_str(), 01777);
    std::filesystem::create_directories(dir.file("group"));
    ::chmod(dir.file("group").c_str(), 0770);
    writeFile(dir.file("plain"), "x");
    std::filesystem::create_directories(dir.file("own"));
    ::chmod(dir.file("own").c_str(), 0755);
    struct Case {
        const char* folder;
        const char* refusal;  // empty: ready
    };
    const Case cases[] = {
        {"absent", ""},
        {"own", ""},
        {"linked", "is a symbolic link"},
        {"shared", "may be written by other users"},
        {"group", "may be written by other users"},
        {"plain", "is not a folder"},
        {"missing/absent", "cannot make the folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        std::string error;
        const bool ready = prepareTestMatrixFolder(dir.file(c.folder) + "/distmatrix_5000.txt", error);
        if (*c.refusal == '\0') {
            EXPECT_TRUE(ready) << error;
        } else {
            EXPECT_FALSE(ready);
            EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
            EXPECT_NE(error.find(dir.file(c.folder)), std::string::npos) << error;
            EXPECT_NE(error.find("-o"), std::string::npos) << error;
        }
    }
    // A folder made here is the user's alone.
    struct stat st {};
    ASSERT_EQ(::stat(dir.file("absent").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("elsewhere")));
}

}  // namespace
}  // namespace pxc
