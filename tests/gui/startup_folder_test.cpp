// `pxc-gui FOLDER/EXPERIMENT` started from another folder: the window is left as File ->
// Open leaves it, in the experiment's folder, so the experiment's relative matrix path
// is found by Save and Start as after Open.
#include <sys/stat.h>
#include <wx/filefn.h>

#include "gui/StartupExperiment.h"
#include "start_helpers.h"

namespace {

using pxctest::ExpectFileDialog;
using pxctest::readFile;
using pxctest::StartTest;

// Comes back to the folder the test started in, whatever the test left.
struct KeepFolder {
    wxString folder = wxGetCwd();
    ~KeepFolder() { wxSetWorkingDirectory(folder); }
};

class StartupFolderTest : public StartTest {
protected:
    // examples/sc_three_groups.txt (matrix path "three_groups_60.txt") and its matrix
    // in the subfolder "sub" of the test's folder.
    std::string exampleInSubfolder() {
        const std::string sub = dir.path + "/sub";
        mkdir(sub.c_str(), 0700);
        for (const char* name : {"sc_three_groups.txt", "three_groups_60.txt"})
            dir.write(std::string("sub/") + name, readFile(std::string(PXC_SOURCE_DIR) + "/examples/" + name));
        return sub;
    }
};

struct StartupCase {
    const char* name;
    bool relative;  // the argument as typed relative to the shell's folder
};

TEST_F(StartupFolderTest, ArgumentFromAnotherFolderSavesAndRunsAsAfterOpen) {
    for (const StartupCase& c : {StartupCase{"relative", true}, StartupCase{"absolute", false}}) {
        SCOPED_TRACE(c.name);
        KeepFolder keep;
        const std::string sub = exampleInSubfolder();
        ASSERT_TRUE(wxSetWorkingDirectory(wxString::FromUTF8(dir.path)));
        const std::string argument = c.relative ? "sub/sc_three_groups.txt" : sub + "/sc_three_groups.txt";
        PXC_EXPECT_NO_DIALOG(OpenAtStartup(*frame, wxString::FromUTF8(argument)));
        EXPECT_EQ(frame->m_Experiment_path->GetLabel(), wxString::FromUTF8(sub + "/sc_three_groups.txt"));
        EXPECT_EQ(wxGetCwd(), wxString::FromUTF8(sub)) << "the experiment's folder, as Open leaves it";

        // Save finds the relative matrix beside the experiment, with no message.
        const std::string saved = sub + "/saved_" + c.name + ".txt";
        wxTEST_DIALOG(click(ID_SAVE_BUTTON), ExpectFileDialog(wxString::FromUTF8(saved)));
        EXPECT_TRUE(frame->m_state.flags().m_MatrixOK);
        EXPECT_TRUE(frame->m_state.flags().m_Flag_SaveExperiment);
        EXPECT_EQ(frame->m_Experiment_path->GetLabel(), wxString::FromUTF8(saved));
        PXC_EXPECT_NO_DIALOG(click(ID_START_BUTTON));
        EXPECT_TRUE(frame->m_state.flags().m_Flag_CompleteCalculations);
        EXPECT_NE(readFile(saved).find("[Results]"), std::string::npos);
    }
}

}  // namespace

namespace {

// A path too long for the window loses its leading folders, never the file name: the
// label leaves out the start of the path.
TEST_F(StartupFolderTest, LongExperimentPathKeepsItsFileName) {
    const long style = frame->m_Experiment_path->GetWindowStyle();
    EXPECT_TRUE(style & wxST_ELLIPSIZE_START);
    EXPECT_FALSE(style & (wxST_ELLIPSIZE_MIDDLE | wxST_ELLIPSIZE_END));
}

}  // namespace
