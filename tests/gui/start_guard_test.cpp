// Start in the main window when no run is due or a run cannot complete: no valid
// matrix yet, edits since Save, the duration warning, the point limit, an experiment
// file that cannot be written, an exception in a run; and the gauge clamp.
#include <sys/stat.h>
#include <sys/wait.h>
#include <wx/stdpaths.h>
#include <wx/log.h>

#include <utility>
#include <vector>

#include "engine/RecordWriter.h"
#include "start_helpers.h"

namespace {

using pxctest::ExpectFileDialog;
using pxctest::ExpectMessage;
using pxctest::kModified;
using pxctest::kSaveFirst;
using pxctest::readFile;
using pxctest::squareMatrix;
using pxctest::StartTest;

const char* const kLargeCheck = "This is a large matrix. The check can take a while. Press 'OK'";
const char* const kDuration = "The calculation can take several minutes. \n Press OK";

TEST(ClampToGauge, KeepsValuesWithinTheRange) {
    const struct {
        int value, range, shown;
    } cases[] = {{0, 110, 0}, {5, 110, 5}, {110, 110, 110}, {551, 110, 110}, {-1, 110, 0}, {3, 0, 0}, {3, -2, 0}};
    for (const auto& c : cases) EXPECT_EQ(ClampToGauge(c.value, c.range), c.shown) << c.value << " in " << c.range;
}

// Start after Open, before a Save has checked the matrix, runs nothing and asks for the
// Save rather than clearing the label without a word.
TEST_F(StartTest, OpenBeforeAnyValidSaveAsksForASave) {
    const std::string examples = std::string(PXC_SOURCE_DIR) + "/examples/";
    const std::string experiment = dir.write("sc.txt", readFile(examples + "sc_three_groups.txt"));
    open(experiment);
    ASSERT_EQ(frame->m_Experiment_path->GetLabel(), experiment);
    EXPECT_FALSE(item(ID_RESULTS_SC));  // the example is saved, not run: no results
    wxTEST_DIALOG(click(ID_START_BUTTON), ExpectMessage(kSaveFirst));
    EXPECT_EQ(frame->m_Experiment_path->GetLabel(), "");
    EXPECT_FALSE(item(ID_RESULTS_SC));
    EXPECT_EQ(readFile(experiment), readFile(examples + "sc_three_groups.txt"));
    // With the label now empty, the next Start asks for a Save.
    wxTEST_DIALOG(click(ID_START_BUTTON), ExpectMessage(kSaveFirst));
}

// A change between Save and Start would make the run disagree with the parameters
// the experiment file records, so it asks for a new Save.
TEST_F(StartTest, EditsBetweenSaveAndStartAskForANewSave) {
    struct Case {
        const char* what;
        std::function<void(MyFrame*)> edit;
        int modification;
        const char* emptyReport;  // shown first, or null
    };
    const Case cases[] = {
        {"knear", [](MyFrame* f) { f->m_knear_text->SetValue("7"); }, 1, nullptr},
        {"empty knear", [](MyFrame* f) { f->m_knear_text->SetValue(""); }, 1, "Enter value 'k nearest neighbors'\n"},
        {"method", [](MyFrame* f) { f->m_RadioButton_SC->SetValue(true); }, 1, nullptr},
        {"matrix path", [](MyFrame* f) { f->m_matrix_dialog->AppendText("x"); }, 2, nullptr},
    };
    const std::string matrix = exampleMatrix("three_groups_60.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frame->m_knear_text->SetValue("5");
        const std::string experiment = save(matrix, frame->m_RadioButton_SPMC, "exp.txt");
        const std::string saved = readFile(experiment);
        c.edit(frame);
        if (c.emptyReport) {
            wxTEST_DIALOG(click(ID_START_BUTTON), ExpectMessage(c.emptyReport), ExpectMessage(kModified),
                          ExpectMessage(kSaveFirst));
        } else {
            wxTEST_DIALOG(click(ID_START_BUTTON), ExpectMessage(kModified), ExpectMessage(kSaveFirst));
        }
        EXPECT_EQ(frame->m_state.flags().m_ParameterAenderung, c.modification);
        EXPECT_FALSE(frame->m_state.flags().m_Flag_SaveExperiment || frame->m_state.flags().m_Flag_CompleteCalculations);
        EXPECT_EQ(frame->m_Experiment_path->GetLabel(), "");
        EXPECT_EQ(readFile(experiment), saved);
    }
}

// Random whole distances: a valid matrix that clusters at no temperature.
std::string randomMatrix(int n) {
    std::string text;
    unsigned state = 12345;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            state = state * 1103515245u + 12345u;
            if (j) text += ' ';
            text += i == j ? '0' : static_cast<char>('1' + (state >> 16) % 9);
        }
        text += '\n';
    }
    return text;
}

TEST_F(StartTest, DurationWarningAbove1000Rows) {
    const struct {
        int rows;
        bool sequential;
    } cases[] = {{1000, false}, {1001, false}, {1001, true}};
    // One short ladder with one sample per temperature keeps the runs quick.
    frame->m_changeValue_box->SetValue(true);
    frame->enableOtherParams(true);
    frame->m_MCS_text->SetValue("1");
    frame->m_Tmin_text->SetValue("4.9");
    frame->m_Tmax_text->SetValue("5");
    frame->m_NTsteps_text->SetValue("1");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + (c.sequential ? " sequential" : " superparamagnetic"));
        const std::string matrix = dir.write("m.txt", randomMatrix(c.rows));
        loadMatrix(matrix);
        (c.sequential ? frame->m_RadioButton_SC : frame->m_RadioButton_SPMC)->SetValue(true);
        const std::string experiment = dir.path + "/exp.txt";
        if (c.rows > 1000) {
            wxTEST_DIALOG(click(ID_SAVE_BUTTON), ExpectMessage(kLargeCheck), ExpectFileDialog(experiment));
            wxTEST_DIALOG(click(ID_START_BUTTON), ExpectMessage(kDuration));
        } else {
            wxTEST_DIALOG(click(ID_SAVE_BUTTON), ExpectFileDialog(experiment));
            PXC_EXPECT_NO_DIALOG(click(ID_START_BUTTON));
        }
        EXPECT_TRUE(frame->m_state.flags().m_Flag_CompleteCalculations);
        EXPECT_GT(readFile(experiment).size(), 1000u * 2);
    }
}

class MatrixChangedTest : public StartTest {
protected:
    // Saves an experiment on a small matrix that then grows past 5000 lines, and
    // presses Start: the check made at Save no longer holds for the file.
    void startOnTooManyPoints() {
        const std::string matrix = dir.write("m.txt", squareMatrix(3));
        frame->m_mins_text->SetValue("2");
        experiment = save(matrix, frame->m_RadioButton_SPMC, "exp.txt");
        saved = readFile(experiment);
        std::string lines;
        for (int i = 0; i < 5001; ++i) lines += "0\n";
        dir.write("m.txt", lines);
        wxTEST_DIALOG(click(ID_START_BUTTON),
                      ExpectMessage("The matrix file '" + matrix + "' has changed since it was checked.\n" +
                                    kSaveFirst));
    }
    std::string experiment, saved;
};

TEST_F(MatrixChangedTest, ChangedOrMissingMatrixIsRefusedAtStart) {
    std::vector<int> exits;
    frame->m_testHooks.exitProgram = [&](int status) { exits.push_back(status); };
    startOnTooManyPoints();
    EXPECT_EQ(exits, std::vector<int>{});
    EXPECT_EQ(readFile(experiment), saved);
    EXPECT_FALSE(frame->m_state.flags().m_Flag_SaveExperiment);
    EXPECT_FALSE(frame->m_state.flags().m_Flag_CompleteCalculations);
    EXPECT_FALSE(item(ID_RESULTS_SPMC));
    // The loaded path counts as an edit once the experiment is no longer saved.
    wxTEST_DIALOG(click(ID_START_BUTTON), ExpectMessage(kModified), ExpectMessage(kSaveFirst));

    const std::string matrix = dir.write("m.txt", squareMatrix(3));
    save(matrix, frame->m_RadioButton_SC, "exp.txt");
    ASSERT_EQ(std::remove(matrix.c_str()), 0);
    wxTEST_DIALOG(click(ID_START_BUTTON),
                  ExpectMessage("The matrix file '" + matrix + "' no longer exists.\n" + kSaveFirst));
    EXPECT_EQ(readFile(experiment), readFile(experiment).substr(0, saved.size()));
    EXPECT_FALSE(frame->m_state.flags().m_Flag_CompleteCalculations);
}

// Runs in a child process of the next test, with the program's own exit in place.
TEST_F(MatrixChangedTest, ChildProcess) {
    if (!wxGetEnv("PXC_EXIT_CHILD", nullptr)) GTEST_SKIP() << "runs only as the child of GoesOn";
    startOnTooManyPoints();
    std::_Exit(3);  // the program went on after the refusal, as it should
}

TEST_F(MatrixChangedTest, TheProgramGoesOn) {
    const std::string self = wxStandardPaths::Get().GetExecutablePath().utf8_string();
    const std::string command =
        "PXC_EXIT_CHILD=1 '" + self + "' --gtest_filter=MatrixChangedTest.ChildProcess >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 3);
}

TEST_F(StartTest, ExperimentThatCannotBeWrittenLeavesTheFlags) {
    const std::string matrix = exampleMatrix("three_groups_60.txt");
    for (wxRadioButton* method : {frame->m_RadioButton_SPMC, frame->m_RadioButton_SC}) {
        const std::string experiment = save(matrix, method, "exp.txt");
        // A folder where the file was: no one can append to it.
        ASSERT_EQ(std::remove(experiment.c_str()), 0);
        ASSERT_EQ(mkdir(experiment.c_str(), 0700), 0);
        wxTEST_DIALOG(click(ID_START_BUTTON), ExpectMessage(pxc::experimentNotOpenMessage(experiment)));
        EXPECT_TRUE(frame->m_state.flags().m_Flag_SaveExperiment);
        EXPECT_FALSE(frame->m_state.flags().m_Flag_CompleteCalculations);
        EXPECT_FALSE(item(ID_RESULTS_SPMC) || item(ID_RESULTS_SC));
        EXPECT_NE(frame->m_Message_ReadMatrix->GetLabel(), "Calculations have been completed");
        ASSERT_EQ(rmdir(experiment.c_str()), 0);
    }
}

// An exception while the run goes on (here from showing its progress) ends the run as
// failed: a message says so, the file is back to its input lines, the flags stay.
TEST_F(StartTest, ExceptionInARunIsReportedAndLeavesTheFlagsAndTheInputLines) {
    const std::string matrix = exampleMatrix("three_groups_60.txt");
    const std::string experiment = save(matrix, frame->m_RadioButton_SC, "exp.txt");
    const std::string saved = readFile(experiment);
    frame->m_testHooks.afterGauge = [](int) { throw std::runtime_error("out of memory"); };
    wxTEST_DIALOG(click(ID_START_BUTTON),
                  ExpectMessage("The calculation failed: out of memory\nThe experiment file has been put back to "
                                "its input lines; press 'Start' to run it again."));
    EXPECT_EQ(readFile(experiment), saved);
    EXPECT_TRUE(frame->m_state.flags().m_Flag_SaveExperiment);
    EXPECT_FALSE(frame->m_state.flags().m_Flag_CompleteCalculations);
    EXPECT_FALSE(item(ID_RESULTS_SC));
    EXPECT_EQ(frame->m_Message_ReadMatrix->GetLabel(), "");
}

}  // namespace
