// pxc generate: writes the test matrix where asked and says where.
#include "cli_fixtures.h"

namespace pxc {
namespace {

using testing::CliScratch;

TEST(PxcGenerateTest, WritesTheMatrixToTheGivenPath) {
    CliScratch dir;
    const auto r = dir.pxc("generate -o new/folder/t.txt");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("new/folder/t.txt"), std::string::npos) << r.out;
    std::ifstream in(dir.file("new/folder/t.txt"));
    std::string line;
    std::string last;
    int lines = 0;
    while (std::getline(in, line)) {
        ++lines;
        last = line;
    }
    EXPECT_EQ(lines, 5000);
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
    const auto help = dir.pxc("generate --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: pxc generate"), std::string::npos);
}

}  // namespace
}  // namespace pxc
