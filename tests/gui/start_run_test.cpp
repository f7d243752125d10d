// Start in the main window on a saved experiment: both methods run, append the same
// records as `pxc run`, move the gauge and the status line, enable their result item,
// and a later Start knows whether the experiment changed since.
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>

#include <vector>

#include "start_helpers.h"

namespace {

using pxctest::ExpectMessage;
using pxctest::kModified;
using pxctest::kSaveFirst;
using pxctest::slurp;
using pxctest::StartTest;

const char* const kCompleted = "Calculations have been completed";

struct MethodCase {
    bool sequential;
    int item;       // the result item the run enables
    int otherItem;  // the one it disables
};
const MethodCase kMethods[] = {{false, ID_RESULTS_SPMC, ID_RESULTS_SC}, {true, ID_RESULTS_SC, ID_RESULTS_SPMC}};

// What the window showed at each move of the gauge.
struct Seen {
    int value, range;
    wxString status;
};

TEST_F(StartTest, RunsEachMethodAsTheCommandLineRunnerDoes) {
    for (const MethodCase& c : kMethods) {
        SCOPED_TRACE(c.sequential ? "sequential" : "superparamagnetic");
        const std::string matrix = exampleMatrix("three_groups_60.txt");
        // The other item is on before the run, to see the run turn it off.
        frame->m_resultsMenu->Enable(c.otherItem, true);
        const std::string experiment =
            save(matrix, c.sequential ? frame->m_RadioButton_SC : frame->m_RadioButton_SPMC, "exp.txt");
        const std::string expected = cliResult(experiment);

        std::vector<Seen> seen;
        frame->m_testHooks.afterGauge = [&](int shown) {
            seen.push_back({shown, frame->m_Gauge->GetRange(), frame->m_Message_ReadMatrix->GetLabel()});
        };
        PXC_EXPECT_NO_DIALOG(click(ID_START_BUTTON));

        EXPECT_EQ(slurp(experiment), expected);
        ASSERT_FALSE(seen.empty());
        for (const Seen& s : seen) {
            EXPECT_EQ(s.range, 110);
            EXPECT_LE(s.value, 110);
            EXPECT_EQ(s.status, "Algorithm is running...");
        }
        EXPECT_EQ(frame->m_Gauge->GetValue(), 110);
        EXPECT_EQ(frame->m_Message_ReadMatrix->GetLabel(), kCompleted);
        EXPECT_TRUE(item(c.item));
        EXPECT_FALSE(item(c.otherItem));
        EXPECT_TRUE(frame->m_Flag_CompleteCalculations);
        EXPECT_FALSE(frame->m_Flag_SaveExperiment);
        EXPECT_EQ(frame->m_Experiment_path->GetLabel(), experiment);

        // The path chosen by "Load matrix" counts as an edit, so the experiment is
        // modified for the next Start, which asks for a new Save.
        wxTEST_DIALOG(click(ID_START_BUTTON), ExpectMessage(kModified), ExpectMessage(kSaveFirst));
        EXPECT_FALSE(item(ID_RESULTS_SPMC) || item(ID_RESULTS_SC));
        EXPECT_FALSE(frame->m_Flag_CompleteCalculations || frame->m_Flag_SaveExperiment);
        EXPECT_EQ(frame->m_Experiment_path->GetLabel(), "");
        EXPECT_EQ(frame->m_Gauge->GetValue(), 0);
        EXPECT_EQ(slurp(experiment), expected);
    }
}

TEST_F(StartTest, SuperparamagneticGaugeStaysInItsRangePastTmax) {
    // Tmax = 0.02 in 2 steps: the ladder goes on far beyond the second step.
    const std::string matrix = exampleMatrix("three_groups_60.txt");
    frame->m_changeValue_box->SetValue(true);
    frame->enableOtherParams(true);
    frame->m_Tmax_text->SetValue("0.02");
    frame->m_NTsteps_text->SetValue("2");
    const std::string experiment = save(matrix, frame->m_RadioButton_SPMC, "exp.txt");
    std::vector<int> shown;
    frame->m_testHooks.afterGauge = [&](int value) { shown.push_back(value); };
    PXC_EXPECT_NO_DIALOG(click(ID_START_BUTTON));
    ASSERT_GT(shown.size(), 3u);
    EXPECT_EQ(shown.front(), 1);
    for (int value : shown) EXPECT_LE(value, 2);
    EXPECT_EQ(frame->m_Gauge->GetRange(), 2);
    EXPECT_EQ(frame->m_Gauge->GetValue(), 2);
}

TEST_F(StartTest, OpenAfterAValidSaveShowsCompletedUntilAParameterIsEdited) {
    const std::string matrix = exampleMatrix("three_groups_60.txt");
    const std::string experiment = save(matrix, frame->m_RadioButton_SC, "exp.txt");
    PXC_EXPECT_NO_DIALOG(click(ID_START_BUTTON));
    const std::string results = slurp(experiment);

    open(experiment);
    frame->m_Gauge->SetValue(0);
    wxTEST_DIALOG(click(ID_START_BUTTON), ExpectMessage(kCompleted));
    EXPECT_EQ(frame->m_Gauge->GetValue(), 110);
    EXPECT_TRUE(item(ID_RESULTS_SC));
    EXPECT_EQ(frame->m_Experiment_path->GetLabel(), experiment);

    frame->m_knear_text->SetValue("6");
    frame->m_knear_text->MarkDirty();
    wxTEST_DIALOG(command(ID_START_ALGORITHM), ExpectMessage(kModified), ExpectMessage(kSaveFirst));
    EXPECT_FALSE(item(ID_RESULTS_SPMC) || item(ID_RESULTS_SC));
    EXPECT_EQ(frame->m_ParameterAenderung, 1);
    EXPECT_EQ(slurp(experiment), results);
}

// The window in the middle of a run, for the documentation, when PXC_WRITE_SCREENSHOTS
// is set: PXC_WRITE_SCREENSHOTS=1 ./gui_start_run
TEST_F(StartTest, Screenshot) {
    if (!wxGetEnv("PXC_WRITE_SCREENSHOTS", nullptr)) GTEST_SKIP() << "PXC_WRITE_SCREENSHOTS not set";
    const std::string matrix = exampleMatrix("four_groups_300.txt");
    // About 14 temperatures on this matrix: a ladder of 25 steps shows the gauge at 10.
    frame->m_changeValue_box->SetValue(true);
    frame->enableOtherParams(true);
    frame->m_Tmax_text->SetValue("0.25");
    frame->m_NTsteps_text->SetValue("25");
    save(matrix, frame->m_RadioButton_SPMC, "spmc_four_groups.txt");
    frame->Move(0, 0);
    bool taken = false;
    frame->m_testHooks.afterGauge = [&](int shown) {
        if (taken || shown < 10) return;
        taken = true;
        // The run's reports arrive while the test waits for its end; only here, for the
        // picture, the window server gets time to lay the frame out and paint it.
        wxImage image;
        for (int round = 0; round < 3; ++round) {
            frame->Refresh();
            for (int i = 0; i < 25; ++i) {
                wxTheApp->Yield(true);
                wxMilliSleep(20);
            }
            image = pxctest::grabScreen(frame->GetScreenRect());
        }
        const wxString target = wxString(PXC_SOURCE_DIR) + "/docs/images/main-window-running.png";
        EXPECT_TRUE(image.SaveFile(target, wxBITMAP_TYPE_PNG));
    };
    PXC_EXPECT_NO_DIALOG(click(ID_START_BUTTON));
    EXPECT_TRUE(taken);
}

}  // namespace
