// A device or FIFO named as matrix or chosen as experiment is refused at once with a
// message that says what it is; the window keeps what it showed. The file dialogs show
// no preview, which would read the highlighted file (and hang on a FIFO).
#include <sys/stat.h>

#include "main_frame_helpers.h"

namespace {

using pxctest::ExpectFileDialog;
using pxctest::ExpectMessage;
using pxctest::MainFrameTest;
using pxctest::ScratchDir;

const char* const kNotValid = "Matrix is not valid. Please check the matrix file (see help)";

class SpecialFilesTest : public MainFrameTest {
protected:
    ScratchDir dir;
    std::string fifo = dir.path + "/fifo";
    void SetUp() override {
        MainFrameTest::SetUp();
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    }
};

TEST_F(SpecialFilesTest, SaveRefusesADeviceOrFifoAsMatrix) {
    const std::pair<std::string, std::string> cases[] = {
        {"/dev/zero", "'/dev/zero': it is a character device, not a regular file"},
        {fifo, "'" + fifo + "': it is a FIFO (named pipe), not a regular file"},
    };
    for (const auto& [path, what] : cases) {
        loadMatrix(path);
        frame->m_RadioButton_SPMC->SetValue(true);
        wxTEST_DIALOG(click(ID_SAVE_BUTTON),
                      ExpectMessage(wxString::FromUTF8("The matrix file cannot be used: cannot read " + what)),
                      ExpectMessage(wxString(kNotValid) + wxString::FromUTF8("\ncannot read " + what)));
        EXPECT_FALSE(frame->m_state.flags().m_MatrixOK) << path;
        EXPECT_FALSE(frame->m_state.flags().m_Flag_SaveExperiment) << path;
    }
}

TEST_F(SpecialFilesTest, OpenRefusesADeviceOrFifoAndKeepsTheWindow) {
    const std::pair<std::string, std::string> cases[] = {
        {"/dev/zero", "'/dev/zero': it is a character device, not a regular file"},
        {fifo, "'" + fifo + "': it is a FIFO (named pipe), not a regular file"},
    };
    frame->m_knear_text->SetValue("8");
    for (const auto& [path, what] : cases) {
        wxTEST_DIALOG(command(ID_OPEN_EXPERIMENT), ExpectFileDialog(path),
                      ExpectMessage(wxString::FromUTF8("cannot read " + what)));
        EXPECT_EQ(frame->m_knear_text->GetValue(), "8") << path;
        EXPECT_FALSE(frame->m_state.flags().m_Flag_CompleteCalculations) << path;
    }
}

}  // namespace
