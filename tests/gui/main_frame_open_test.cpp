// The main window and the files it opens: Open refuses what is not an experiment,
// shows only results the file holds, the result commands never work on an empty or
// result-less experiment, the changing labels show their whole text, and closing the
// main window closes the result windows with it.
#include <wx/app.h>
#include <wx/toplevel.h>

#include <vector>

#include "gui/KelvoDiagram1.h"
#include "main_frame_helpers.h"
#include "support/saved_experiment.h"

namespace {

using pxctest::ExpectFileDialog;
using pxctest::ExpectMessage;
using pxctest::MainFrameTest;
using pxctest::ScratchDir;

// The first 12 lines of an experiment.
const std::string kInput = [] {
    // The value 90 comes back in the results test below, where the gauge has to stand at 90 once a
    // file with complete results is open.
    pxc::testing::SavedExperiment saved;
    saved.NTsteps = "90";
    return "[Input]\n" + saved.parameterLines();
}();
// The results header goes with the method: "[Results 1]" here and "[Results]" for the sequential
// one. The refusal cases below mix the two on purpose.
const std::string kSpmc = "Superparamagnetic Clustering\n[Results 1]\n";
const std::string kSc = "Sequential Clustering\n[Results]\n";

std::string experiment(const std::string& method, const std::string& records = "") {
    return kInput + "[Matrix]\nm.txt\n" + method + records;
}

class OpenFileTest : public MainFrameTest {
protected:
    ScratchDir dir;
    // Allows the file dialog and nothing else: a message box shown while opening is reported as a
    // failure, so a caller that expects one has to spell out both dialogs itself.
    void open(const std::string& path) { wxTEST_DIALOG(command(ID_OPEN_EXPERIMENT), ExpectFileDialog(path)); }

    // A destroyed top-level window stays in wxTopLevelWindows until idle processing deletes it, so
    // windows already on their way out are skipped here.
    template <typename T>
    static std::vector<T*> openWindows() {
        std::vector<T*> found;
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* t = dynamic_cast<T*>(w); t && !t->IsBeingDeleted()) found.push_back(t);
        return found;
    }
};

TEST_F(OpenFileTest, RefusesFilesThatAreNotExperimentsAndKeepsTheWindow) {
    struct Case {
        const char* name;
        std::string content;
        std::string fault;  // after "'PATH' is not an experiment file: "
    };
    std::string matrix;
    // Each row is 10 one-digit and 11 two-digit numbers with 20 spaces between them, 10 + 22 + 20
    // = 52 bytes. The expected text quotes the first 40 of these, up to "16", then "..." and the
    // full length.
    for (int i = 0; i < 16; ++i) matrix += "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20\n";
    const Case cases[] = {
        {"matrix", matrix, "line 1 is '0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16...' (52 bytes), expected '[Input]'."},
        {"no matrix header", kInput + "Matrix\nm.txt\n" + kSpmc, "line 13 is 'Matrix', expected '[Matrix]'."},
        {"unknown method", experiment("superparamagnetic clustering\n[Results 1]\n"),
         "line 15 is 'superparamagnetic clustering', expected 'Superparamagnetic Clustering' or 'Sequential "
         "Clustering'."},
        {"header of the other method", experiment("Sequential Clustering\n[Results 1]\n"),
         "line 16 is '[Results 1]', expected the results header '[Results]'."},
        {"no results header", experiment("Sequential Clustering\n"),
         "it ends before line 16, which should be the results header '[Results]'."},
    };
    // A marker value: a refused file must leave it standing, which shows that no parameter was
    // taken over before the refusal.
    frame->m_knear_text->SetValue("8");
    for (const Case& c : cases) {
        const std::string path = dir.write("f.txt", c.content);
        // The dialogs are expected in this order, first the file dialog, then the refusal.
        wxTEST_DIALOG(command(ID_OPEN_EXPERIMENT), ExpectFileDialog(path),
                      ExpectMessage("'" + path + "' is not an experiment file: " + c.fault));
        EXPECT_EQ(frame->m_knear_text->GetValue(), "8") << c.name;
        EXPECT_EQ(frame->m_matrix_dialog->GetValue(), " ") << c.name;
        EXPECT_EQ(frame->m_Experiment_path->GetLabel(), "") << c.name;
        EXPECT_FALSE(frame->m_RadioButton_SPMC->GetValue() || frame->m_RadioButton_SC->GetValue()) << c.name;
        EXPECT_FALSE(frame->m_state.flags().m_Flag_CompleteCalculations) << c.name;
        EXPECT_EQ(frame->m_Gauge->GetValue(), 0) << c.name;
    }
}

TEST_F(OpenFileTest, ShowsOnlyTheResultsTheFileHolds) {
    struct Case {
        const char* name;
        std::string content;
        bool complete;
        const char* status;
    };
    // In the complete superparamagnetic case the size lines give 2 + 1 points at 0 and 3 + 0 at
    // 0.5, so three rows of two labels must follow. The first labels 1, 1, 2 match the sizes 2 and
    // 1, the second labels 1, 1, 1 the size 3. The incomplete cases each leave out a part of this.
    // In the sequential one, node 0 of size 6 needs both children, with points 1, 2, 5 and 3, 4,
    // 6.
    const Case cases[] = {
        {"spmc saved, not run", experiment(kSpmc), false, ""},
        {"spmc without histories", experiment(kSpmc, "0 2\n0 1\n"), false, "The results in this file are incomplete"},
        {"spmc with a history short", experiment(kSpmc, "0 2\n0 1\n[Results 2]\n1 \n1 \n"), false,
         "The results in this file are incomplete"},
        {"spmc with a label short", experiment(kSpmc, "0 2\n0 1\n0.5 3\n0.5 0\n[Results 2]\n1 1 \n1 1 \n2 \n"),
         false, "The results in this file are incomplete"},
        {"spmc complete", experiment(kSpmc, "0 2\n0 1\n0.5 3\n0.5 0\n[Results 2]\n1 1 \n1 1 \n2 1 \n"), true,
         "Calculations have been completed"},
        {"spmc on no points", experiment(kSpmc, "[Results 2]\n"), true, "Calculations have been completed"},
        {"sc saved, not run", experiment(kSc), false, ""},
        {"sc inner node without children", experiment(kSc, "0: Size=6, T_ferro=0.05, T_cl=0.04\n"), false,
         "The results in this file are incomplete"},
        {"sc second child missing",
         experiment(kSc, "0: Size=6, T_ferro=0.05, T_cl=0.04\n1: Size=3, T_ferro=0.03, s_T=0.1\n1, 2, 5, \n"),
         false, "The results in this file are incomplete"},
        {"sc complete",
         experiment(kSc, "0: Size=6, T_ferro=0.05, T_cl=0.04\n1: Size=3, T_ferro=0.03, s_T=0.1\n1, 2, 5, \n"
                         "2: Size=3, T_ferro=0.02\n3, 4, 6, \n"),
         true, "Calculations have been completed"},
    };
    for (const Case& c : cases) {
        const bool sequential = c.content.find("Sequential") != std::string::npos;
        open(dir.write("e.txt", c.content));
        EXPECT_EQ(item(ID_RESULTS_SPMC), c.complete && !sequential) << c.name;
        EXPECT_EQ(item(ID_RESULTS_SC), c.complete && sequential) << c.name;
        EXPECT_EQ(frame->m_state.flags().m_Flag_CompleteCalculations, c.complete) << c.name;
        EXPECT_EQ(frame->m_Gauge->GetValue(), c.complete ? 90 : 0) << c.name;
        EXPECT_EQ(frame->m_Message_ReadMatrix->GetLabel(), c.status) << c.name;
        // The method is selected even when the results are incomplete, since the parameters and
        // the method are still read.
        EXPECT_EQ((sequential ? frame->m_RadioButton_SC : frame->m_RadioButton_SPMC)->GetValue(), true) << c.name;
        if (!c.complete) wxTEST_DIALOG(click(ID_RESULTS_BUTTON), ExpectMessage(kNoResults));
    }
    // A result item still on when the file lost its records: the window says so.
    open(dir.write("e.txt", cases[4].content));
    // Rewrites the file behind the window's back without opening it again, so the menu item stays
    // on from the complete version. The indexes 4 and 0 pick "spmc complete" and "spmc saved, not
    // run", so new rows in the table must not shift them.
    dir.write("e.txt", cases[0].content);
    const std::string path = dir.path + "/e.txt";
    wxTEST_DIALOG(command(ID_RESULTS_SPMC),
                  ExpectMessage("The experiment file '" + path + "' holds no complete results.\n" + kNoResults));
    EXPECT_FALSE(item(ID_RESULTS_SPMC));
    EXPECT_TRUE(openWindows<KelvoDia1Frame>().empty());
}

TEST_F(OpenFileTest, KeepsAMatrixPathInAnEightBitEncoding) {
    // The single byte E9 is not valid UTF-8 here, so the text shown and the bytes of the path
    // differ and have to be checked separately.
    const std::string matrixPath = dir.path + "/m\xe9.txt";  // "mé.txt" in Latin-1
    dir.write("m\xe9.txt", pxctest::squareMatrix(3));
    open(dir.write("e.txt", kInput + "[Matrix]\n" + matrixPath + "\n" + kSc));
    EXPECT_EQ(frame->m_matrix_dialog->GetValue(), wxString::FromUTF8(dir.path + "/m\u00e9.txt"));
    EXPECT_EQ(frame->matrixPathText(), matrixPath);
    // Save finds the file by its bytes and writes them back unchanged.
    frame->m_mins_text->SetValue("2");
    wxTEST_DIALOG(click(ID_SAVE_BUTTON), ExpectFileDialog(dir.path + "/again.txt"));
    EXPECT_TRUE(frame->m_state.flags().m_MatrixOK);
    // The newlines on both sides make sure that the path fills a whole line, with nothing added to
    // it.
    EXPECT_NE(pxctest::readFile(dir.path + "/again.txt").find("\n" + matrixPath + "\n"), std::string::npos);
}

TEST_F(OpenFileTest, AClearedExperimentLabelTurnsTheResultItemsOff) {
    // The smallest complete experiment: one point, one size line and one label.
    const std::string complete = experiment(kSpmc, "0 1\n[Results 2]\n1 \n");
    // A Save stopped by a report, and a cancelled save dialog, both clear the label.
    open(dir.write("e.txt", complete));
    ASSERT_TRUE(item(ID_RESULTS_SPMC));
    // Zero is below the allowed minimum of 1, so Save stops with the report before it asks for a
    // file name.
    frame->m_knear_text->SetValue("0");
    wxTEST_DIALOG(click(ID_SAVE_BUTTON),
                  ExpectMessage("Value 'k nearest neighbors' should be greater or equal 1. \n"));
    EXPECT_EQ(frame->m_Experiment_path->GetLabel(), "");
    EXPECT_FALSE(item(ID_RESULTS_SPMC));

    // Opening again turns the result item back on and replaces the 0 set above, so that Save can
    // get as far as its file dialog this time.
    open(dir.write("e.txt", complete));
    frame->m_mins_text->SetValue("1");
    const std::string m = dir.write("m.txt", pxctest::squareMatrix(2));
    frame->m_matrix_dialog->SetValue(m);
    // The empty path makes the expectation answer with Cancel.
    wxTEST_DIALOG(click(ID_SAVE_BUTTON), ExpectFileDialog(""));
    EXPECT_FALSE(item(ID_RESULTS_SPMC));
    // Nothing is written from the empty path, not even a report named ".pdf".
    wxTEST_DIALOG(command(ID_RESULTS_SPMC), ExpectMessage(kNoResults));
    EXPECT_FALSE(wxFileExists(".pdf"));
    EXPECT_TRUE(openWindows<KelvoDia1Frame>().empty());
}

TEST_F(OpenFileTest, ChangingLabelsShowTheirWholeText) {
    const wxSize before = frame->GetSize();
    // A long path is shortened on screen, not by the window growing; the tooltip and
    // the label keep it whole, and a "&" is shown as it is.
    const wxString path = "/data/R&D/" + wxString('x', 400) + "/experiment.txt";
    frame->m_Experiment_path->SetLabel(path);
    EXPECT_EQ(frame->m_Experiment_path->GetLabel(), path);
    EXPECT_EQ(frame->m_Experiment_path->GetToolTipText(), path);
    // The qualified call goes past the label's own GetLabel to the text held by the base control,
    // where "&" has to be escaped; RemoveMnemonics undoes that.
    EXPECT_EQ(wxControl::RemoveMnemonics(frame->m_Experiment_path->wxStaticText::GetLabel()), path);
    EXPECT_EQ(frame->experimentPathText(), path.utf8_string());
    EXPECT_EQ(frame->GetSize(), before);

    // A status text gets the room it needs.
    const wxString status = "Computing the neighborhood matrix... and a good deal more of a status text";
    frame->m_Message_ReadMatrix->SetLabel(status);
    const wxSize needed = frame->m_Message_ReadMatrix->GetBestSize();
    // The label must have grown to its best size, yet its right edge must stay within the panel.
    EXPECT_GE(frame->m_Message_ReadMatrix->GetSize().x, needed.x);
    const wxRect shown = frame->m_Message_ReadMatrix->GetRect();
    EXPECT_LE(shown.GetRight(), frame->m_matrix_panel->GetClientSize().x);
}

TEST_F(OpenFileTest, ClosingTheMainWindowClosesTheResultWindows) {
    open(dir.write("e.txt", experiment(kSpmc, "0 1\n[Results 2]\n1 \n")));
    click(ID_RESULTS_BUTTON);
    // A second click opens another window instead of reusing the first, so the close has two to
    // take along.
    click(ID_RESULTS_BUTTON);
    ASSERT_EQ(openWindows<KelvoDia1Frame>().size(), 2u);
    command(wxID_EXIT);
    // This has to come after command(), which still reads the frame's run state once the close
    // event has been handled.
    wxTheApp->ProcessIdle();  // deletes the windows destroyed
    // TearDown deletes this pointer, so it must be null to avoid deleting the window twice.
    frame = nullptr;          // gone with the close
    EXPECT_TRUE(openWindows<KelvoDia1Frame>().empty());
    EXPECT_TRUE(openWindows<MyFrame>().empty());
}

}  // namespace
