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
using pxctest::readFile;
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
        frame->m_state.resultsOffered(c.sequential ? pxc::Method::Superparamagnetic : pxc::Method::Sequential);
        frame->showState();
        const std::string experiment =
            save(matrix, c.sequential ? frame->m_RadioButton_SC : frame->m_RadioButton_SPMC, "exp.txt");
        const std::string expected = cliResult(experiment);

        std::vector<Seen> seen;
        frame->m_testHooks.afterGauge = [&](int shown) {
            seen.push_back({shown, frame->m_Gauge->GetRange(), frame->m_Message_ReadMatrix->GetLabel()});
        };
        PXC_EXPECT_NO_DIALOG(click(ID_START_BUTTON));

        EXPECT_EQ(readFile(experiment), expected);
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
        EXPECT_TRUE(frame->m_state.flags().m_Flag_CompleteCalculations);
        EXPECT_FALSE(frame->m_state.flags().m_Flag_SaveExperiment);
        EXPECT_EQ(frame->m_Experiment_path->GetLabel(), experiment);

        // The path chosen by "Load matrix" counts as an edit, so the experiment is
        // modified for the next Start, which asks for a new Save.
        wxTEST_DIALOG(click(ID_START_BUTTON), ExpectMessage(kModified), ExpectMessage(kSaveFirst));
        EXPECT_FALSE(item(ID_RESULTS_SPMC) || item(ID_RESULTS_SC));
        EXPECT_FALSE(frame->m_state.flags().m_Flag_CompleteCalculations || frame->m_state.flags().m_Flag_SaveExperiment);
        EXPECT_EQ(frame->m_Experiment_path->GetLabel(), "");
        EXPECT_EQ(frame->m_Gauge->GetValue(), 0);
        EXPECT_EQ(readFile(experiment), expected);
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
    const std::string results = readFile(experiment);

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
    EXPECT_EQ(frame->m_state.flags().m_ParameterAenderung, 1);
    EXPECT_EQ(readFile(experiment), results);
}

}  // namespace
