// examples/run-many.sh runs the example experiments side by side; every experiment
// file it leaves equals the file a run on its own gives.
#include <gtest/gtest.h>

#include <filesystem>

#include "report/report_fixture.h"

namespace {

namespace fs = std::filesystem;
using pxc::testing::quoted;
using pxc::testing::readFile;
using pxc::testing::runCommand;

TEST(RunMany, SideBySideRecordsEqualSerialRuns) {
    pxc::testing::ScratchDir dir;
    const std::string pxc = PXC_BIN_DIR "/pxc";
    // JOBS and PXC are set for the script alone, as assignments in front of the command; its
    // argument is the folder for the results.
    const auto many = runCommand("JOBS=2 PXC=" + quoted(pxc) + " " +
                                 quoted(PXC_SOURCE_DIR "/examples/run-many.sh") + " " +
                                 quoted(dir / "many"));
    ASSERT_EQ(many.status, 0) << many.output;

    fs::create_directory(dir / "serial");
    int experiments = 0;
    // Matrices are copied along with the experiments, because an experiment may name its matrix by
    // bare file name and is run inside this folder.
    for (const auto& entry : fs::directory_iterator(PXC_SOURCE_DIR "/examples")) {
        if (entry.path().extension() == ".txt")
            fs::copy_file(entry.path(), dir / "serial/" + entry.path().filename().string());
    }
    for (const auto& entry : fs::directory_iterator(dir / "serial")) {
        const std::string name = entry.path().filename().string();
        // Matrices are .txt files too; only files that open with [Input] are run.
        if (readFile(entry.path()).rfind("[Input]", 0) != 0) continue;
        ++experiments;
        const auto serial =
            runCommand("cd " + quoted(dir / "serial") + " && " + quoted(pxc) + " run -q " + quoted(name));
        ASSERT_EQ(serial.status, 0) << name << ": " << serial.output;
        const std::string records = readFile(dir / "many/" + name);
        // The file must have grown beyond the example, which shows that the script's run appended
        // records.
        EXPECT_GT(records.size(), readFile(PXC_SOURCE_DIR "/examples/" + name).size()) << name;
        EXPECT_EQ(records, readFile(entry.path())) << name;
    }
    // Without this count the test would pass if the loop found no experiment at all.
    EXPECT_GE(experiments, 2);
}

}  // namespace
