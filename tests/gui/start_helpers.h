#pragma once
// Support for the tests of the start command: a saved experiment on a matrix of the
// examples; the hooks of a run (frame->m_testHooks) go with each test's window.
#include <string>

#include "gui/GaugeProgress.h"
#include "main_frame_helpers.h"

namespace pxctest {

const char* const kSaveFirst = "Please save the experiment and press 'start' again";
const char* const kModified = "One or several parameters have been modified.";

class StartTest : public MainFrameTest {
protected:
    // A copy of a matrix of the examples in the test's folder.
    std::string exampleMatrix(const char* name) {
        return dir.write(name, readFile(std::string(PXC_SOURCE_DIR) + "/examples/" + name));
    }

    // "Load matrix", the method, and Save to `name` in the test's folder, with no
    // message on the way. Returns the experiment path.
    std::string save(const std::string& matrix, wxRadioButton* method, const std::string& name) {
        loadMatrix(matrix);
        method->SetValue(true);
        const std::string path = dir.path + "/" + name;
        wxTEST_DIALOG(click(ID_SAVE_BUTTON), ExpectFileDialog(path));
        EXPECT_TRUE(frame->m_state.flags().m_Flag_SaveExperiment);
        return path;
    }

    // Opens a stored experiment through "Open Experiment".
    void open(const std::string& path) { wxTEST_DIALOG(command(ID_OPEN_EXPERIMENT), ExpectFileDialog(path)); }

    // What `pxc run` writes for a copy of the experiment file as it stands now.
    std::string cliResult(const std::string& experiment) {
        const std::string copy = dir.write("cli-copy.txt", readFile(experiment));
        const std::string command = "'" + std::string(PXC_BIN_DIR) + "/pxc' run -q '" + copy + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return readFile(copy);
    }

    ScratchDir dir;
};

}  // namespace pxctest
