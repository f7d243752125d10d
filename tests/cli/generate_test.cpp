// pxc generate: writes the test matrix where asked and says where.
#include <sys/stat.h>

#include <algorithm>
#include <fstream>

#include "cli_fixtures.h"

namespace pxc {
namespace {

using testing::CliScratch;

// The one run that writes the whole 5000-point matrix (its shape and the plain form
// are tested at a small size in the files tests).
TEST(PxcGenerateTest, WritesTheMatrixToTheGivenPath) {
    CliScratch dir;
    const auto r = dir.pxc("generate -o new/folder/t.txt");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("new/folder/t.txt"), std::string::npos) << r.out;
    // Every line: 5000 distances each followed by a blank, then the row number.
    std::ifstream in(dir.file("new/folder/t.txt"));
    std::string line;
    std::string last;
    int lines = 0;
    bool shapeOk = true;
    while (std::getline(in, line)) {
        ++lines;
        last = line;
        const std::string suffix = " " + std::to_string(lines);
        shapeOk = shapeOk && std::count(line.begin(), line.end(), ' ') == 5000 && line.size() > suffix.size() &&
                  line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0;
    }
    EXPECT_EQ(lines, 5000);
    EXPECT_TRUE(shapeOk);
    ASSERT_GT(last.size(), 5u);
    EXPECT_EQ(last.substr(last.size() - 5), " 5000");
}

TEST(PxcGenerateTest, RefusesWhatItCannotDo) {
    CliScratch dir;
    dir.write("plain", "x");
    const auto unwritable = dir.pxc("generate -o plain/t.txt");
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_NE(unwritable.err.find("plain/t.txt"), std::string::npos) << unwritable.err;
    EXPECT_EQ(dir.read("plain"), "x");
    EXPECT_EQ(dir.pxc("generate --output").status, 2);
    EXPECT_EQ(dir.pxc("generate extra").status, 2);
    EXPECT_EQ(dir.pxc("generate -o x.txt --plain --plain").status, 2);
    const auto help = dir.pxc("generate --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: pxc generate"), std::string::npos);
}

// A size limit stops the write half way: the earlier file stays as it was.
TEST(PxcGenerateTest, AnInterruptedWriteKeepsTheEarlierFile) {
    CliScratch dir;
    dir.write("m.txt", "earlier\n");
    const auto r = dir.pxc("generate -o m.txt --force", "ulimit -f 2000; ");
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(dir.read("m.txt"), "earlier\n");
}

// The default folder in a temporary folder others share: never through a link or a
// folder others may change, where a planted link could send the matrix over any file.
TEST(PxcGenerateTest, RefusesADefaultFolderOthersCouldChange) {
    CliScratch dir;
    std::filesystem::create_directories(dir.file("victim"));
    dir.write("victim/distmatrix_5000.txt", "someone's file\n");
    std::filesystem::create_directories(dir.file("linked"));
    std::filesystem::create_directory_symlink(dir.file("victim"), dir.file("linked/Kelvo"));
    std::filesystem::create_directories(dir.file("shared/Kelvo"));
    ::chmod(dir.file("shared/Kelvo").c_str(), 0777);
    for (const char* tmp : {"linked", "shared"}) {
        SCOPED_TRACE(tmp);
        const auto r = dir.pxc("generate", "TMPDIR='" + dir.file(tmp) + "' ");
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("the folder " + dir.file(tmp) + "/Kelvo "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("choose the matrix file with -o"), std::string::npos) << r.err;
    }
    EXPECT_EQ(dir.read("victim/distmatrix_5000.txt"), "someone's file\n");
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("shared/Kelvo")));
}

}  // namespace
}  // namespace pxc
