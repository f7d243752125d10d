// Showing sequential results: a new tree window each time, and the PDF report beside
// the experiment file written (again) every time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include "files/tree_fixture.h"
#include "gui/main_frame_helpers.h"
#include "gui/KelvoDiagram2.h"
#include "gui/ResultDispatch.h"

namespace {

using pxc::testing::readFile;
using pxc::testing::writeFile;

std::vector<KelvoDia2Frame*> treeWindowsOn(const std::string& path) {
    std::vector<KelvoDia2Frame*> found;
    for (wxWindow* window : wxTopLevelWindows) {
        auto* frame = dynamic_cast<KelvoDia2Frame*>(window);
        if (frame && !wxTheApp->IsScheduledForDestruction(frame) && frame->experimentPath() == path)
            found.push_back(frame);
    }
    return found;
}

class SequentialResults : public testing::Test {
protected:
    void SetUp() override { m_oldCwd = wxGetCwd(); }
    void TearDown() override {
        for (wxWindow* window : wxTopLevelWindows)
            if (dynamic_cast<KelvoDia2Frame*>(window)) window->Destroy();
        wxYield();
        wxSetWorkingDirectory(m_oldCwd);
    }
    std::string writeExperiment(const std::string& name) {
        writeFile(m_dir + name, std::string(tree_fixture::kHead) + tree_fixture::kThreeLevels);
        return m_dir + name;
    }

    pxc::testing::ScratchDir m_scratch;
    const std::string m_dir = m_scratch.path + "/";
    wxString m_oldCwd;
};

}  // namespace

TEST_F(SequentialResults, EachShowOpensAWindowAndRewritesTheReport) {
    const std::string path = writeExperiment("exp.txt");
    const std::string report = m_dir + "exp.pdf";
    writeFile(report, "an older report");

    ShowSequentialResults(nullptr, path);
    ASSERT_EQ(treeWindowsOn(path).size(), 1u);
    EXPECT_TRUE(treeWindowsOn(path)[0]->IsShown());
    EXPECT_EQ(treeWindowsOn(path)[0]->GetParent(), nullptr);
    const std::string first = readFile(report);
    EXPECT_EQ(first.rfind("%PDF", 0), 0u);

    writeFile(report, "changed in between");
    ShowSequentialResults(nullptr, path);
    EXPECT_EQ(treeWindowsOn(path).size(), 2u);
    EXPECT_EQ(readFile(report).rfind("%PDF", 0), 0u);
    // The experiment file itself is left as it was.
    EXPECT_EQ(readFile(path), std::string(tree_fixture::kHead) + tree_fixture::kThreeLevels);
}

// A file name without a dot is its own stem: the report stands beside it.
TEST_F(SequentialResults, PathWithoutDotGivesTheReportBesideIt) {
    writeExperiment("experiment");
    ASSERT_TRUE(wxSetWorkingDirectory(m_dir));
    ShowSequentialResults(nullptr, "experiment");
    EXPECT_EQ(treeWindowsOn("experiment").size(), 1u);
    EXPECT_EQ(readFile(m_dir + "experiment.pdf").rfind("%PDF", 0), 0u);
}

TEST_F(SequentialResults, UnwritableReportLeavesTheWindowOpen) {
    const std::string path = writeExperiment("exp.txt");
    ASSERT_TRUE(wxFileName::Mkdir(m_dir + "exp.pdf"));  // a folder where the report would go
    // The failure is not silent: a message names the report.
    wxTEST_DIALOG(ShowSequentialResults(nullptr, path),
                  pxctest::ExpectMessageStarting("The report could not be written:\n", "exp.pdf"));
    ASSERT_EQ(treeWindowsOn(path).size(), 1u);
    EXPECT_EQ(treeWindowsOn(path)[0]->treeWindow()->tree().rowCount(), 11);
    EXPECT_TRUE(wxFileName::DirExists(m_dir + "exp.pdf"));
}
