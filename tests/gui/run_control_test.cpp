// The main window while a run goes on in the background: the busy state, Stop, closing
// during a run, and runs that fail part-way. The run is held at its third temperature
// or tree-node boundary until the window has acted, so every case is repeatable.
#include <signal.h>
#include <sys/resource.h>

#include <atomic>
#include <thread>

#include "engine/RecordWriter.h"
#include "files/ExperimentFile.h"
#include "files/RunLock.h"
#include "gui/RunControl.h"
#include "gui/RunWorker.h"
#include "gui/StartupExperiment.h"
#include "start_helpers.h"

namespace {

using pxctest::ExpectMessage;
using pxctest::kSaveFirst;
using pxctest::readFile;
using pxctest::StartTest;

const char* const kStartAgain =
    "The experiment file has been put back to its input lines; press 'Start' to run it again.";

// The stop-and-quit question answered with Yes or No.
class ExpectQuitQuestion : public wxExpectModalBase<wxMessageDialog, ExpectQuitQuestion> {
public:
    explicit ExpectQuitQuestion(int answer) : m_answer(answer) {}

protected:
    int OnInvoked(wxMessageDialog* dlg) const override {
        EXPECT_EQ(dlg->GetMessage(), kStopAndQuitQuestion);
        return m_answer;
    }
    wxString GetDefaultDescription() const override { return "the stop-and-quit question"; }

private:
    int m_answer;
};

class RunControlTest : public StartTest {
protected:
    void SetUp() override {
        StartTest::SetUp();
        // From its third boundary on, the run waits for `released` or a stop.
        frame->m_testHooks.atBoundary = [this](int boundary, const std::atomic<bool>& stop) {
            while (boundary >= 3 && !released && !stop) std::this_thread::yield();
        };
    }
    void TearDown() override {
        released = true;
        StartTest::TearDown();
    }
    // Calls `during` once, at the first gauge move of the next run.
    void atFirstGauge(std::function<void()> during) {
        frame->m_testHooks.afterGauge = [this, during, done = false](int) mutable {
            if (done) return;
            done = true;
            during();
        };
    }
    std::atomic<bool> released{false};
};

struct MethodCase {
    const char* name;
    bool sequential;
};
const MethodCase kMethods[] = {{"superparamagnetic", false}, {"sequential", true}};

TEST_F(RunControlTest, BusyWindowRefusesCommandsAndStopCleansTheFile) {
    for (const MethodCase& c : kMethods) {
        SCOPED_TRACE(c.name);
        released = false;
        const std::string matrix = exampleMatrix("three_groups_60.txt");
        const std::string experiment =
            save(matrix, c.sequential ? frame->m_RadioButton_SC : frame->m_RadioButton_SPMC, "exp.txt");
        const std::string saved = readFile(experiment);
        const std::string expected = cliResult(experiment);
        const bool spmcItemBefore = item(ID_RESULTS_SPMC), scItemBefore = item(ID_RESULTS_SC);

        bool sawBusy = false;
        atFirstGauge([&] {
            sawBusy = true;
            EXPECT_TRUE(frame->m_run->running());
            EXPECT_EQ(frame->m_start_button->GetLabel(), "Stop");
            EXPECT_TRUE(frame->m_start_button->IsEnabled());
            EXPECT_EQ(frame->GetMenuBar()->FindItem(ID_START_ALGORITHM)->GetItemLabelText(), "Stop");
            for (wxWindow* w : std::initializer_list<wxWindow*>{
                     frame->m_save_button, frame->m_results_button, frame->m_matrix_button, frame->m_matrix_dialog,
                     frame->m_knear_text, frame->m_mins_text, frame->m_RadioButton_SPMC, frame->m_RadioButton_SC,
                     frame->m_changeValue_box})
                EXPECT_FALSE(w->IsEnabled()) << w->GetName();
            for (int id : {ID_NEW_EXPERIMENT, ID_SAVE_EXPERIMENT, ID_OPEN_EXPERIMENT, ID_RESULTS_SPMC, ID_RESULTS_SC})
                EXPECT_FALSE(frame->GetMenuBar()->IsEnabled(id)) << id;
            for (int id : {wxID_NEW, wxID_SAVE, wxID_OPEN}) EXPECT_FALSE(frame->m_Toolbar->GetToolEnabled(id)) << id;
            EXPECT_TRUE(frame->m_close_button->IsEnabled());
            // Commands that still arrive (queued clicks, keys) do nothing now or later.
            PXC_EXPECT_NO_DIALOG({
                click(ID_SAVE_BUTTON);
                command(ID_SAVE_EXPERIMENT);
                command(ID_OPEN_EXPERIMENT);
                command(wxID_OPEN);
                command(ID_NEW_EXPERIMENT);
                click(ID_LOAD_MATRIX);
                click(ID_RESULTS_BUTTON);
            });
            EXPECT_EQ(frame->m_Experiment_path->GetLabel(), experiment);
            EXPECT_EQ(frame->matrixPathText(), matrix);
            click(ID_START_BUTTON);  // Stop
        });
        PXC_EXPECT_NO_DIALOG(click(ID_START_BUTTON));
        ASSERT_TRUE(sawBusy);

        EXPECT_FALSE(frame->m_run->running());
        EXPECT_EQ(readFile(experiment), saved);
        EXPECT_EQ(frame->m_Message_ReadMatrix->GetLabel(), kStoppedStatus);
        EXPECT_TRUE(frame->m_state.flags().m_Flag_SaveExperiment);
        EXPECT_FALSE(frame->m_state.flags().m_Flag_CompleteCalculations);
        EXPECT_EQ(item(ID_RESULTS_SPMC), spmcItemBefore);
        EXPECT_EQ(item(ID_RESULTS_SC), scItemBefore);
        EXPECT_EQ(frame->m_start_button->GetLabel(), "Start");
        EXPECT_EQ(frame->GetMenuBar()->FindItem(ID_START_ALGORITHM)->GetItemLabelText(), "Start Algorithm");
        EXPECT_TRUE(frame->m_save_button->IsEnabled());
        EXPECT_TRUE(frame->m_knear_text->IsEnabled());
        EXPECT_FALSE(frame->m_Tmin_text->IsEnabled()) << "locked before the run, locked after it";
        EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(ID_SAVE_EXPERIMENT));
        EXPECT_TRUE(frame->m_Toolbar->GetToolEnabled(wxID_OPEN));

        // Start again runs to the end on the clean file.
        released = true;
        PXC_EXPECT_NO_DIALOG(click(ID_START_BUTTON));
        EXPECT_EQ(readFile(experiment), expected);
        EXPECT_TRUE(frame->m_state.flags().m_Flag_CompleteCalculations);
        EXPECT_TRUE(item(c.sequential ? ID_RESULTS_SC : ID_RESULTS_SPMC));
        frame->m_testHooks.afterGauge = nullptr;
    }
}

struct CloseCase {
    const char* how;
    bool closeBox;  // the window's close box; otherwise the Close button
    int answer;
};

TEST_F(RunControlTest, ClosingDuringARunAsksNoGoesOnYesQuitsWithTheInputLines) {
    const CloseCase cases[] = {
        {"close box, No", true, wxID_NO},
        {"Close button, No", false, wxID_NO},
        {"close box, Yes", true, wxID_YES},
        {"Close button, Yes", false, wxID_YES},
    };
    int closes = 0;
    // Stands in for the frame's own closing, which would destroy it.
    frame->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent&) { ++closes; });
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.how);
        released = false;
        closes = 0;
        const std::string experiment = save(exampleMatrix("three_groups_60.txt"), frame->m_RadioButton_SPMC, "exp.txt");
        const std::string saved = readFile(experiment);
        const std::string expected = cliResult(experiment);
        atFirstGauge([&] {
            if (c.closeBox) {
                wxTEST_DIALOG(frame->Close(), ExpectQuitQuestion(c.answer));
            } else {
                wxTEST_DIALOG(click(ID_CLOSE_BUTTON), ExpectQuitQuestion(c.answer));
            }
            if (c.answer == wxID_NO) {
                EXPECT_TRUE(frame->m_run->running());
                released = true;
            } else {
                EXPECT_FALSE(frame->m_run->running()) << "stopped and waited for";
            }
        });
        PXC_EXPECT_NO_DIALOG(click(ID_START_BUTTON));
        if (c.answer == wxID_NO) {
            EXPECT_EQ(closes, 0);
            EXPECT_EQ(readFile(experiment), expected);
            EXPECT_TRUE(frame->m_state.flags().m_Flag_CompleteCalculations);
        } else {
            EXPECT_EQ(closes, 1);
            EXPECT_EQ(readFile(experiment), saved);
            EXPECT_FALSE(frame->m_state.flags().m_Flag_CompleteCalculations);
        }
        frame->m_testHooks.afterGauge = nullptr;
    }
}

// After New, or after a Save stopped by a report, there is nothing saved to run.
TEST_F(RunControlTest, StartWithoutASavedExperimentAsksForSave) {
    const std::string matrix = exampleMatrix("three_groups_60.txt");
    struct Case {
        const char* after;
        std::function<void()> step;
    };
    const Case cases[] = {
        {"New", [&] { PXC_EXPECT_NO_DIALOG(command(ID_NEW_EXPERIMENT)); }},
        {"a stopped Save",
         [&] {
             frame->m_knear_text->SetValue("five");
             wxTEST_DIALOG(click(ID_SAVE_BUTTON), ExpectMessage(frame->CheckTextCtrlIsNumber()));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        const std::string experiment = save(matrix, frame->m_RadioButton_SPMC, "exp.txt");
        const std::string saved = readFile(experiment);
        c.step();
        ASSERT_EQ(frame->m_Experiment_path->GetLabel(), "");
        wxTEST_DIALOG(click(ID_START_BUTTON), ExpectMessage(kSaveFirst));
        EXPECT_FALSE(frame->m_run->running());
        EXPECT_EQ(readFile(experiment), saved);
        frame->m_knear_text->SetValue("5");
    }
}

// Records that cannot all be written (here a file-size limit just above the input
// lines): a message says so, the file has its input lines again, the status line is
// reset, the flags stay, and Start runs again onto the clean file.
TEST_F(RunControlTest, WriteFailurePartWayLeavesTheInputLinesAndStartWorksAgain) {
    released = true;
    for (const MethodCase& c : kMethods) {
        SCOPED_TRACE(c.name);
        const std::string experiment = save(exampleMatrix("three_groups_60.txt"),
                                            c.sequential ? frame->m_RadioButton_SC : frame->m_RadioButton_SPMC,
                                            "exp.txt");
        const std::string saved = readFile(experiment);
        const std::string expected = cliResult(experiment);
        const bool spmcItemBefore = item(ID_RESULTS_SPMC), scItemBefore = item(ID_RESULTS_SC);

        rlimit before{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
        rlimit small = before;
        small.rlim_cur = saved.size() + 8;
        const auto previousSignal = signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        wxTEST_DIALOG(click(ID_START_BUTTON),
                      ExpectMessage(pxc::experimentWriteFailedMessage(experiment) + "\n" + kStartAgain));
        setrlimit(RLIMIT_FSIZE, &before);
        signal(SIGXFSZ, previousSignal);

        EXPECT_EQ(readFile(experiment), saved);
        EXPECT_EQ(frame->m_Message_ReadMatrix->GetLabel(), "");
        EXPECT_EQ(frame->m_Gauge->GetValue(), 0);
        EXPECT_TRUE(frame->m_state.flags().m_Flag_SaveExperiment);
        EXPECT_FALSE(frame->m_state.flags().m_Flag_CompleteCalculations);
        EXPECT_EQ(item(ID_RESULTS_SPMC), spmcItemBefore);
        EXPECT_EQ(item(ID_RESULTS_SC), scItemBefore);

        PXC_EXPECT_NO_DIALOG(click(ID_START_BUTTON));
        EXPECT_EQ(readFile(experiment), expected);
        EXPECT_TRUE(frame->m_state.flags().m_Flag_CompleteCalculations);
    }
}

// Another process runs or rewrites the experiment (its lock, here one of another
// host): Start and Save are refused with the holder named, and the file stays.
TEST_F(RunControlTest, StartAndSaveAreRefusedWhileAnotherProcessHoldsTheExperiment) {
    released = true;
    const std::string experiment = save(exampleMatrix("three_groups_60.txt"), frame->m_RadioButton_SPMC, "exp.txt");
    const std::string saved = readFile(experiment);
    dir.write("exp.txt.lock", "4242 build-server-7\n");
    const std::string refusal = experiment + " is being run by another process (pid 4242 on build-server-7)";
    wxTEST_DIALOG(click(ID_START_BUTTON), ExpectMessage(refusal));
    EXPECT_FALSE(frame->m_run->running());
    EXPECT_EQ(frame->m_start_button->GetLabel(), "Start");
    EXPECT_EQ(readFile(experiment), saved);

    frame->m_knear_text->SetValue("6");
    wxTEST_DIALOG(click(ID_SAVE_BUTTON), pxctest::ExpectFileDialog(experiment), ExpectMessage(refusal));
    EXPECT_EQ(readFile(experiment), saved);
    EXPECT_EQ(readFile(experiment + ".lock"), "4242 build-server-7\n");
}

// Another program appends to the file while the run goes on: the run fails with a
// message saying so, and the file is not cut back over that program's content.
TEST_F(RunControlTest, FileChangedDuringTheRunIsReportedAndLeftAlone) {
    const std::string experiment = save(exampleMatrix("three_groups_60.txt"), frame->m_RadioButton_SPMC, "exp.txt");
    atFirstGauge([&] {
        std::ofstream(experiment, std::ios::app) << "a note\n";
        released = true;
    });
    wxTEST_DIALOG(click(ID_START_BUTTON), ExpectMessage(pxc::experimentChangedMessage(experiment)));
    EXPECT_FALSE(frame->m_run->running());
    EXPECT_NE(readFile(experiment).find("a note\n"), std::string::npos);
    EXPECT_FALSE(frame->m_state.flags().m_Flag_CompleteCalculations);
    EXPECT_FALSE(pxc::runLockHolder(experiment)) << "released at the end of the run";
    frame->m_testHooks.afterGauge = nullptr;
}

// `pxc-gui EXPERIMENT`: the same window as File -> Open gives; a relative path is
// taken from the current folder; a file that cannot be opened gives Open's message.
TEST_F(RunControlTest, ExperimentNamedAtStartUpOpensAsOpenWould) {
    released = true;
    const std::string experiment = save(exampleMatrix("three_groups_60.txt"), frame->m_RadioButton_SC, "exp.txt");
    PXC_EXPECT_NO_DIALOG(click(ID_START_BUTTON));

    MyFrame* opened = new MyFrame("PXC-Clustering Tool ");
    const wxString folder = wxGetCwd();
    wxSetWorkingDirectory(wxString::FromUTF8(dir.path));
    PXC_EXPECT_NO_DIALOG(OpenAtStartup(*opened, "exp.txt"));
    wxSetWorkingDirectory(folder);
    MyFrame* menuOpened = new MyFrame("PXC-Clustering Tool ");
    std::swap(frame, menuOpened);
    open(experiment);  // the same file through the menu, in a window of its own
    std::swap(frame, menuOpened);
    EXPECT_EQ(opened->m_Experiment_path->GetLabel(), experiment);
    EXPECT_EQ(menuOpened->m_Experiment_path->GetLabel(), opened->m_Experiment_path->GetLabel());
    EXPECT_EQ(menuOpened->parameterTexts(), opened->parameterTexts());
    EXPECT_EQ(menuOpened->matrixPathText(), opened->matrixPathText());
    EXPECT_EQ(menuOpened->m_Message_ReadMatrix->GetLabel(), opened->m_Message_ReadMatrix->GetLabel());
    EXPECT_EQ(menuOpened->m_Gauge->GetValue(), opened->m_Gauge->GetValue());
    EXPECT_EQ(menuOpened->m_resultsMenu->IsEnabled(ID_RESULTS_SC), opened->m_resultsMenu->IsEnabled(ID_RESULTS_SC));
    EXPECT_EQ(menuOpened->m_RadioButton_SC->GetValue(), opened->m_RadioButton_SC->GetValue());
    delete menuOpened;
    delete opened;

    MyFrame* missing = new MyFrame("PXC-Clustering Tool ");
    const MyFrame fresh("PXC-Clustering Tool ");
    const std::string absent = dir.path + "/absent.txt";
    pxc::ExperimentInput input;
    std::string openError;
    ASSERT_FALSE(pxc::readExperimentFile(absent, input, nullptr, openError));
    wxTEST_DIALOG(OpenAtStartup(*missing, wxString::FromUTF8(absent)), ExpectMessage(wxString::FromUTF8(openError)));
    EXPECT_EQ(missing->m_Experiment_path->GetLabel(), fresh.m_Experiment_path->GetLabel());
    EXPECT_EQ(missing->matrixPathText(), fresh.matrixPathText());
    EXPECT_EQ(missing->parameterTexts(), fresh.parameterTexts());
    delete missing;
}

}  // namespace
