// Inputs that are not regular files (devices, FIFOs, folders) are refused at once by
// every command with one clear line; symbolic links to files are read as the file.
#include <sys/stat.h>
#include <unistd.h>

#include "cli_fixtures.h"
#include "support/saved_experiment.h"

namespace pxc {
namespace {

using testing::CliScratch;

std::string experiment(const std::string& matrix) {
    testing::SavedExperiment saved;
    saved.MCS = "30";
    saved.matrix = matrix;
    return saved.text();
}

TEST(InputFilesTest, DevicesFifosAndFoldersAreRefusedWithoutReading) {
    CliScratch dir;
    // A FIFO without a writer would block any reader that opened it the usual way.
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(dir.file("folder").c_str(), 0700), 0);
    dir.write("e_zero.txt", experiment("/dev/zero"));
    dir.write("e_fifo.txt", experiment("fifo"));
    dir.write("e_folder.txt", experiment("folder"));
    struct Case {
        std::string args;
        std::string message;
    };
    const std::string device = "'/dev/zero': it is a character device, not a regular file";
    const std::string fifo = "'fifo': it is a FIFO (named pipe), not a regular file";
    const Case cases[] = {
        {"run /dev/zero", device},
        {"run fifo", fifo},
        {"run e_zero.txt", "matrix cannot read " + device},
        {"run e_fifo.txt", "matrix cannot read " + fifo},
        {"run e_folder.txt", "matrix cannot read 'folder': it is a folder"},
        {"check /dev/zero", device},
        {"check fifo", fifo},
        {"evaluate /dev/zero", device},
        {"evaluate fifo 0.05", fifo},
        {"report fifo", fifo},
        {"report folder", "'folder': it is a folder"},
        {"labels fifo", fifo},
        {"distances fifo", fifo},
        {"distances /dev/zero", device},
        {"map fifo", fifo},
        {"map /dev/zero", device},
    };
    for (const Case& c : cases) {
        const auto r = dir.pxc(c.args);
        EXPECT_EQ(r.status, 1) << c.args << ": " << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.args << ": " << r.err;
    }
    // Refusals leave the experiment files alone.
    EXPECT_EQ(dir.read("e_fifo.txt"), experiment("fifo"));
}

TEST(InputFilesTest, SymbolicLinksToFilesAreReadAsTheFile) {
    CliScratch dir;
    dir.write("m.txt", "0 1\n1 0\n");
    ASSERT_EQ(::symlink("m.txt", dir.file("link.txt").c_str()), 0);
    ASSERT_EQ(::symlink("/dev/zero", dir.file("zero-link").c_str()), 0);
    const auto linked = dir.pxc("check link.txt");
    EXPECT_EQ(linked.status, 0) << linked.err;
    EXPECT_EQ(linked.out, "Distance matrix is valid\nNumber of points: 2\n");
    // A link is followed to what it names: a link to a device is a device.
    const auto device = dir.pxc("check zero-link");
    EXPECT_EQ(device.status, 1);
    EXPECT_NE(device.err.find("'zero-link': it is a character device"), std::string::npos) << device.err;
}

TEST(InputFilesTest, MessagesNameTheInputAsGivenWithControlBytesEscaped) {
    CliScratch dir;
    dir.write("m.txt", "0 1\n1 0\n");
    // A NUL, a control byte and an escape sequence that would clear the terminal.
    dir.write("bad.txt", std::string("0 1\n1 a\x01\x1b[2J\0b\n", 15));
    dir.write("e_empty.txt", experiment(""));
    testing::SavedExperiment badMethod;
    badMethod.MCS = "30";
    badMethod.method = "Super\x07paramagnetic";
    badMethod.resultsHeader = "[Results 1]";
    dir.write("e_method.txt", badMethod.text());
    ASSERT_EQ(::mkdir(dir.file("sub").c_str(), 0700), 0);
    dir.write("sub/beside.txt", dir.read("bad.txt"));
    dir.write("sub/e_bad.txt", experiment("beside.txt"));
    struct Case {
        std::string args;
        std::string message;
    };
    const Case cases[] = {
        // An empty line 14 names no file; it is not the experiment's folder.
        {"run e_empty.txt", "pxc run: e_empty.txt line 14: no matrix file is named\n"},
        {"run e_method.txt", "pxc run: e_method.txt line 15: unknown method 'Super\\x07paramagnetic'\n"},
        {"check bad.txt", "pxc check: bad.txt: line 2, value 'a\\x01\\x1B[2J\\x00b': not a number\n"},
        // Found beside the experiment, the matrix is named as line 14 gives it.
        {"run sub/e_bad.txt", "pxc run: matrix 'beside.txt': line 2, value 'a\\x01\\x1B[2J\\x00b': not a number\n"},
        {"run \"$(printf 'e\\001.txt')\"", "pxc run: cannot open 'e\\x01.txt': No such file or directory\n"},
        {"check ''", "pxc check: cannot open '': no file name given\n"},
    };
    for (const Case& c : cases) {
        const auto r = dir.pxc(c.args);
        EXPECT_EQ(r.status, 1) << c.args;
        EXPECT_EQ(r.err, c.message) << c.args;
    }
}

}  // namespace
}  // namespace pxc
