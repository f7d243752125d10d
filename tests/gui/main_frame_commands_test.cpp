// New, Save, Open, "Load matrix" and the matrix check of the main window, driven
// through the real handlers with the message boxes and file dialogs answered.
#include <sys/stat.h>

#include <vector>

#include "main_frame_helpers.h"
#include "support/cut_after_mapping.h"
#include "support/saved_experiment.h"

namespace {

using pxctest::ExpectFileDialog;
using pxctest::ExpectMessage;
using pxctest::FileDialogSeen;
using pxctest::MainFrameTest;
using pxctest::readFile;
using pxctest::squareMatrix;
using pxctest::ScratchDir;

// Save puts this first in its refusal box; after a line break comes the reason, which names the
// file and, where there is one, the line and value. Tests build the expected box from both parts.
const char* const kNotValid = "Matrix is not valid. Please check the matrix file (see help)";
const char* const kChooseMethod = "Please choose one clustering method";

// The one source for experiment files in these tests: Save's output is compared with this text,
// and Open is fed the same text. Fields not set here keep the defaults of SavedExperiment, so a
// change to those defaults affects both directions.
std::string experimentText(const std::string& matrix, const char* method, const char* header) {
    pxc::testing::SavedExperiment saved;
    saved.matrix = matrix;
    saved.method = method;
    saved.resultsHeader = header;
    return saved.text();
}

// Save walks a fixed chain: entries and their values, the chosen method, the matrix check, the
// file dialog, the write. Each test stops it at one link, and the list of expected boxes shows how
// far it got.
class SaveTest : public MainFrameTest {
protected:
    ScratchDir dir;
    // Must stay below dir: members are initialized in declaration order, and this one already
    // writes into the folder. The fixture is built anew for each test, so a test may spoil m3.txt
    // without affecting the next.
    std::string matrix3 = dir.write("m3.txt", squareMatrix(3));
};

TEST_F(SaveTest, MenuToolAndButtonRunTheSameCommand) {
    // Right after start-up the matrix path holds one blank, which is not empty.
    wxTEST_DIALOG(command(ID_SAVE_EXPERIMENT), ExpectMessage(kChooseMethod));
    wxTEST_DIALOG(command(wxID_SAVE), ExpectMessage(kChooseMethod));
    wxTEST_DIALOG(click(ID_SAVE_BUTTON), ExpectMessage(kChooseMethod));
    // The blank passes the test for an empty path, so the load flag is set. The missing method
    // then ends Save before the matrix is looked at, so no check is on record.
    EXPECT_TRUE(frame->m_state.flags().m_Flag_LoadMatrix);
    EXPECT_FALSE(frame->m_state.flags().m_MatrixChecked);
}

TEST_F(SaveTest, RightAfterStartUpTheBlankPathIsCheckedAndNotOpened) {
    frame->m_RadioButton_SPMC->SetValue(true);
    const wxString notOpened = wxString(kNotValid) + "\ncannot open ' ': No such file or directory";
    wxTEST_DIALOG(click(ID_SAVE_BUTTON), ExpectMessage("File is not opened"), ExpectMessage(notOpened));
    // Checked but not OK is a state of its own: it records a refusal. It lets the next Save repeat
    // the reason without trying the file again, which is why "File is not opened" is missing from
    // the second click.
    EXPECT_TRUE(frame->m_state.flags().m_MatrixChecked);
    EXPECT_FALSE(frame->m_state.flags().m_MatrixOK);
    EXPECT_EQ(frame->m_state.flags().m_NumberOfRows, 0);
    EXPECT_FALSE(frame->m_state.flags().m_Flag_SaveExperiment);
    // The same missing file is not looked for again, but Save says why it stops.
    wxTEST_DIALOG(click(ID_SAVE_BUTTON), ExpectMessage(notOpened));
}

TEST_F(SaveTest, ReportsComeOneBoxEachInTheirOrder) {
    // These lines leave traces of earlier work in the window: an old experiment name, a half-full
    // gauge and the unlocked extra parameters. Save has to clear them even though it ends in a
    // refusal.
    frame->m_matrix_dialog->SetValue("");
    frame->m_knear_text->SetValue("");
    frame->m_Experiment_path->SetLabel("old.txt");
    frame->m_Gauge->SetValue(40);
    frame->m_changeValue_box->SetValue(true);
    frame->enableOtherParams(true);
    // The empty k field is reported twice, first as a missing entry and then as an invalid number.
    // The method comes last, and no file dialog follows.
    wxTEST_DIALOG(click(ID_SAVE_BUTTON),
                  ExpectMessage("Enter value 'k nearest neighbors'\nPlease load a matrix\n"),
                  ExpectMessage("Please enter an integer number 'k nearest neighbors'.\n"
                                "Value 'k nearest neighbors' should be greater or equal 1. \n"),
                  ExpectMessage(kChooseMethod));
    // Here the path is really empty, unlike the single blank after start-up, so the load flag goes
    // down.
    EXPECT_FALSE(frame->m_state.flags().m_Flag_LoadMatrix);
    EXPECT_EQ(frame->m_Experiment_path->GetLabel(), "");
    EXPECT_EQ(frame->m_Gauge->GetValue(), 0);
    EXPECT_FALSE(frame->m_MCS_text->IsEnabled());
    EXPECT_FALSE(frame->m_changeValue_box->GetValue());
}

TEST_F(SaveTest, RefusesLaddersThatNeverEndForTheChosenMethod) {
    struct Case {
        const char* Tmin;
        const char* Tmax;
        const char* deltaTmin;
        bool sequential;
        const char* refusal;  // nullptr: Save goes on to the matrix and the save dialog
    };
    // The third case has a step of (T_max - T_min) / 110, about 1.006e-16 / 110 = 9.147e-19. Just
    // below 0.015625 doubles lie 1.73e-18 apart and the step still rounds up to the next one; from
    // 0.015625 on they lie 3.47e-18 apart, the step is less than half of that, and the sum rounds
    // back. The fourth case counts (5 - 1) / 1e-9 + 1 = 4000000001 temperatures. In the last two,
    // inf is not finite and 1e309 exceeds the largest double, about 1.8e308; both are refused as
    // not greater than 0.
    const Case cases[] = {
        {"1", "1", "0.001", false, "Value 'T_max' should be greater than 'T_min'. \n"},
        // The sequential run walks with deltaTmin instead.
        {"1", "0.5", "0.001", true, nullptr},
        {"0.01", "0.0100000000000001", "0.001", false,
         "The temperature ladder never ends: from T = 0.015625 on, a step of 9.14672e-19 no longer changes the "
         "temperature, so it never reaches its ceiling 5.\n"
         "Please enter a larger value 'T_max' or a smaller value 'NT_Steps'.\n"},
        {"1", "0.5", "1e-9", true,
         "The temperature ladder would have 4000000001 temperatures (from 1 in steps of 1e-09 up to 5); at "
         "most 100000 are allowed.\n"
         "Please enter a larger value 'Delta T_min' (the step width is the larger of it and ('T_max' - "
         "'T_min') / 'NT_Steps').\n"},
        {"0", "inf", "0.001", false, "Value 'T_max' should be greater than 0. \n"},
        {"0", "1", "1e309", true, "Value 'Delta T_min' should be greater than 0. \n"},
    };
    // With three points, a mins of 3 just avoids the warning about a matrix smaller than the
    // minimal cluster size. That box would otherwise come up in the case that gets through to the
    // file dialog.
    frame->m_mins_text->SetValue("3");
    loadMatrix(matrix3);
    for (const Case& c : cases) {
        (c.sequential ? frame->m_RadioButton_SC : frame->m_RadioButton_SPMC)->SetValue(true);
        frame->m_Tmin_text->SetValue(c.Tmin);
        frame->m_Tmax_text->SetValue(c.Tmax);
        frame->m_deltaTmin_text->SetValue(c.deltaTmin);
        if (c.refusal) {
            // The refusal is the only box: a ladder that cannot end is turned down before a file
            // name is asked for.
            wxTEST_DIALOG(click(ID_SAVE_BUTTON), ExpectMessage(c.refusal));
        } else {
            wxTEST_DIALOG(click(ID_SAVE_BUTTON), ExpectFileDialog(dir.path + "/e.txt"));
            EXPECT_TRUE(frame->m_state.flags().m_Flag_SaveExperiment) << c.Tmin << " " << c.Tmax;
        }
    }
}

TEST_F(SaveTest, WritesTheExperimentOfEachMethodWithItsProposedName) {
    struct Case {
        wxRadioButton* button;
        const char* proposed;
        const char* method;
        const char* header;
    };
    // The window is the same for both rounds, so the second one also shows that Save works after
    // an experiment has already been saved.
    for (const Case& c : {Case{frame->m_RadioButton_SPMC, "spmc_experiment.txt", "Superparamagnetic Clustering", "[Results 1]"},
                          Case{frame->m_RadioButton_SC, "sc_experiment.txt", "Sequential Clustering", "[Results]"}}) {
        loadMatrix(matrix3);
        c.button->SetValue(true);
        // A modified matrix path, then a completed run: Save clears both.
        frame->m_state.modificationChecked(2);
        frame->m_state.runCompleted(pxc::Method::Superparamagnetic);
        const std::string path = dir.path + "/" + c.proposed;
        FileDialogSeen seen;
        // mins is left at its start value, which is larger than the three points. The box is only
        // a warning: Save goes on to the file dialog and writes the file.
        wxTEST_DIALOG(click(ID_SAVE_BUTTON), ExpectMessage("Attention: Matrix dimension is smaller than minimal cluster detection size"),
                      ExpectFileDialog(path, &seen));
        EXPECT_EQ(seen.filename, c.proposed);
        EXPECT_EQ(seen.message, "Save file dialog");
        EXPECT_EQ(seen.wildcard, "Text files (*.txt)|*.txt");
        EXPECT_TRUE(seen.style & wxFD_SAVE);
        EXPECT_TRUE(seen.style & wxFD_OVERWRITE_PROMPT);
        // No parameter field was touched, so this also ties the window's start values to the
        // defaults of SavedExperiment. Changing one without the other fails here.
        EXPECT_EQ(readFile(path), experimentText(matrix3, c.method, c.header));
        EXPECT_EQ(frame->m_Experiment_path->GetLabel(), path);
        EXPECT_TRUE(frame->m_state.flags().m_Flag_SaveExperiment);
        EXPECT_FALSE(frame->m_state.flags().m_Flag_CompleteCalculations);
        EXPECT_EQ(frame->m_state.flags().m_ParameterAenderung, 0);
        EXPECT_TRUE(frame->m_state.flags().m_MatrixOK && frame->m_state.flags().m_MatrixChecked);
        EXPECT_EQ(frame->m_state.flags().m_NumberOfRows, 3);
        // Pad appends 31 blanks and does not fill up to a width of 31: the label is 24 + 31 = 55
        // characters long.
        EXPECT_EQ(frame->m_Message_ReadMatrix->GetLabel(), wxString("Distance matrix is valid").Pad(31));
    }
}

// The file dialog asks before replacing a file, but the matrix is never the experiment.
TEST_F(SaveTest, NeverOverTheMatrix) {
    frame->m_RadioButton_SC->SetValue(true);
    frame->m_mins_text->SetValue("2");
    loadMatrix(matrix3);
    // The content is kept from before Save, so the comparison below would notice even a file that
    // was truncated or partly rewritten before the refusal.
    const std::string before = readFile(matrix3);
    wxTEST_DIALOG(click(ID_SAVE_BUTTON), ExpectFileDialog(matrix3),
                  ExpectMessage(matrix3 + " is the matrix itself; choose another file"));
    EXPECT_EQ(readFile(matrix3), before);
    EXPECT_EQ(frame->m_Experiment_path->GetLabel(), "");
    EXPECT_FALSE(frame->m_state.flags().m_Flag_SaveExperiment);
}

TEST_F(SaveTest, ACheckBelongsToTheFileItWasMadeOn) {
    frame->m_RadioButton_SC->SetValue(true);
    frame->m_mins_text->SetValue("2");
    loadMatrix(matrix3);
    wxTEST_DIALOG(click(ID_SAVE_BUTTON), ExpectFileDialog(dir.path + "/a.txt"));
    // The file turns ragged: Save checks it again and says what is wrong.
    dir.write("m3.txt", "0 1 2\n1 0\n2 1 0\n");
    const wxString ragged = wxString(kNotValid) + "\n" + matrix3 + ": line 2: 2 values, but the file has 3 lines";
    wxTEST_DIALOG(click(ID_SAVE_BUTTON), ExpectMessage(ragged));
    EXPECT_FALSE(frame->m_state.flags().m_MatrixOK);
    EXPECT_EQ(frame->m_Experiment_path->GetLabel(), "");
    // Unchanged, it stays refused; corrected, it is checked again and saved.
    wxTEST_DIALOG(click(ID_SAVE_BUTTON), ExpectMessage(ragged));
    // The path in the window stays the same; only the file behind it changes. The old verdict must
    // therefore be tied to the state of the file and not just to its name.
    dir.write("m3.txt", squareMatrix(4));
    wxTEST_DIALOG(click(ID_SAVE_BUTTON), ExpectFileDialog(dir.path + "/b.txt"));
    EXPECT_TRUE(frame->m_state.flags().m_MatrixOK);
    EXPECT_EQ(frame->m_state.flags().m_NumberOfRows, 4);
    EXPECT_NE(readFile(dir.path + "/b.txt"), "");

    // A path typed over the loaded one is checked too; so is a path brought in by Open.
    const std::string missing = dir.path + "/gone.txt";
    // The path is set without the load command, so nothing but the differing text tells Save that
    // its last check was for another file.
    frame->m_matrix_dialog->SetValue(missing);
    wxTEST_DIALOG(click(ID_SAVE_BUTTON), ExpectMessage("File is not opened"),
                  ExpectMessage(wxString(kNotValid) + "\ncannot open '" + missing + "': No such file or directory"));
    EXPECT_EQ(frame->m_state.flags().m_NumberOfRows, 0);
    const std::string bad = dir.write("bad.txt", "0 1\n1 x\n");
    wxTEST_DIALOG(command(ID_OPEN_EXPERIMENT),
                  ExpectFileDialog(dir.write("e.txt", experimentText(bad, "Sequential Clustering", "[Results]"))));
    // Set after Open, because Open fills the parameter fields from the file and would replace an
    // earlier value.
    frame->m_mins_text->SetValue("2");
    wxTEST_DIALOG(click(ID_SAVE_BUTTON),
                  ExpectMessage(wxString(kNotValid) + "\n" + bad + ": line 2, value 'x': not a number"));
}

TEST_F(SaveTest, SaysWhatTheCheckFound) {
    std::string row5001, tooMany;
    // The blank goes in front of every value but the first. A blank at the start of the line would
    // count as an empty value, and the matrix would be refused for that instead of its size. The
    // whole text comes to 5001 lines of 10002 bytes, about 50 MB.
    for (int i = 0; i < 5001; ++i) row5001 += i ? " 0" : "0";
    for (int i = 0; i < 5001; ++i) tooMany += row5001 + "\n";
    struct Case {
        const char* name;
        std::string content;
        // One entry means the refusal alone; two mean a box before the check and then the refusal.
        std::vector<wxString> messages;  // after the path
    };
    const std::string m = dir.path + "/m.txt";
    const Case cases[] = {
        {"not a number", "0 1\n1 abc\n", {wxString(kNotValid) + "\n" + m + ": line 2, value 'abc': not a number"}},
        {"empty value", "0  1\n1 0\n",
         {wxString(kNotValid) + "\n" + m +
          ": line 1, value 2: empty value (a separator at the start or end of the line, or two in a row)"}},
        {"too few values", "0 1\n1\n", {wxString(kNotValid) + "\n" + m + ": line 2: 1 value, but the file has 2 lines"}},
        {"no lines", "", {wxString(kNotValid) + "\n" + m + ": the file holds no lines"}},
        // A valid matrix a run cannot take: refused here, in the words of the run.
        {"5001 points", tooMany,
         {"This is a large matrix. The check can take a while. Press 'OK'",
          "The expected number of points, NP = 5001 exceeds the maximal allowable number of points, maxindex = "
          "5000"}},
    };
    frame->m_RadioButton_SPMC->SetValue(true);
    frame->m_mins_text->SetValue("1");
    for (const Case& c : cases) {
        dir.write("m.txt", c.content);
        loadMatrix(m);
        // The expected boxes are separate macro arguments and cannot be passed as a list, hence
        // one branch for each length.
        if (c.messages.size() == 1) {
            wxTEST_DIALOG(click(ID_SAVE_BUTTON), ExpectMessage(c.messages[0]));
        } else {
            wxTEST_DIALOG(click(ID_SAVE_BUTTON), ExpectMessage(c.messages[0]), ExpectMessage(c.messages[1]));
        }
        // This holds for the 5001 points too, although that matrix is well formed: m_MatrixOK
        // means that a run can take the matrix, not only that it could be read.
        EXPECT_FALSE(frame->m_state.flags().m_MatrixOK) << c.name;
        EXPECT_EQ(frame->m_Experiment_path->GetLabel(), "") << c.name;
    }
}

// Another program cuts the matrix short while Save checks it: Save says so, writes
// nothing, and the window goes on; once the file is whole again Save checks it anew.
TEST_F(SaveTest, AMatrixCutShortDuringTheCheckIsReportedAndTheWindowStays) {
    frame->m_RadioButton_SPMC->SetValue(true);
    frame->m_mins_text->SetValue("1");
    // 300 rows stay below the limit for the large matrix warning, so the report of the change is
    // the only box expected.
    const std::string whole = squareMatrix(300);
    const std::string m = dir.write("cut.txt", whole);
    loadMatrix(m);
    {
        // The cut lasts only as long as this block. The file is written again after it, so the
        // second Save meets an undisturbed matrix.
        pxc::testing::CutAfterMapping cut(m, static_cast<off_t>(whole.size() / 3));
        wxTEST_DIALOG(click(ID_SAVE_BUTTON),
                      ExpectMessage(m + ": the file changed while it was read; check it again once it is complete"));
    }
    EXPECT_FALSE(frame->m_state.flags().m_MatrixOK);
    EXPECT_EQ(frame->m_Experiment_path->GetLabel(), "");
    dir.write("cut.txt", whole);
    // An empty path cancels the dialog. That it appears at all is the proof: Save gets there only
    // once the matrix has passed.
    wxTEST_DIALOG(click(ID_SAVE_BUTTON), ExpectFileDialog(""));
    EXPECT_TRUE(frame->m_state.flags().m_MatrixOK);
}

TEST_F(SaveTest, WarnsBeforeCheckingAMatrixOfMoreThan1000Rows) {
    frame->m_RadioButton_SC->SetValue(true);
    // The two matrices sit on either side of the limit: 1000 rows are checked without a word, 1001
    // bring the warning first. mins can stay at its start value, since both have far more points
    // than that.
    std::string row1000, row1001;
    for (int i = 0; i < 1000; ++i) row1000 += i ? " 0" : "0";
    row1001 = row1000 + " 0";
    std::string m1000, m1001;
    for (int i = 0; i < 1000; ++i) m1000 += row1000 + "\n";
    for (int i = 0; i < 1001; ++i) m1001 += row1001 + "\n";
    loadMatrix(dir.write("m1000.txt", m1000));
    wxTEST_DIALOG(click(ID_SAVE_BUTTON), ExpectFileDialog(""));
    loadMatrix(dir.write("m1001.txt", m1001));
    wxTEST_DIALOG(click(ID_SAVE_BUTTON),
                  ExpectMessage("This is a large matrix. The check can take a while. Press 'OK'"),
                  ExpectFileDialog(""));
    EXPECT_EQ(frame->m_state.flags().m_NumberOfRows, 1001);
    // Saving again with the same unchanged file does not check it again.
    wxTEST_DIALOG(click(ID_SAVE_BUTTON), ExpectFileDialog(""));
}

TEST_F(SaveTest, CancelledOrUnwritableFileLeavesNoExperiment) {
    frame->m_RadioButton_SPMC->SetValue(true);
    frame->m_mins_text->SetValue("3");
    loadMatrix(matrix3);
    // Sets the saved flag by hand, so that finding it down after the cancelled dialog shows that
    // Save cleared it and not that it was never up.
    frame->m_state.experimentSaved();
    wxTEST_DIALOG(click(ID_SAVE_BUTTON), ExpectFileDialog(""));
    EXPECT_FALSE(frame->m_state.flags().m_Flag_SaveExperiment);
    EXPECT_EQ(frame->m_Experiment_path->GetLabel(), "");

    // A folder of that name stands where the file should go.
    const std::string bad = dir.path + "/taken";
    ASSERT_EQ(mkdir(bad.c_str(), 0755), 0);
    std::string error;
    // The expected message is taken from the writer itself, called with the same path, so the
    // wording of the system error is not fixed in the test. The empty input is enough because the
    // folder in the way already makes the call fail.
    ASSERT_FALSE(pxc::writeExperimentFile(bad, {}, error));
    wxTEST_DIALOG(click(ID_SAVE_BUTTON), ExpectFileDialog(bad), ExpectMessage(wxString::FromUTF8(error)));
    EXPECT_FALSE(frame->m_state.flags().m_Flag_SaveExperiment);
    EXPECT_EQ(frame->m_Experiment_path->GetLabel(), "");
}

// ---------------------------------------------------------------------------------

TEST_F(MainFrameTest, LoadMatrixPutsThePathInAsAnEdit) {
    ScratchDir dir;
    const std::string m = dir.write("m.txt", squareMatrix(2));
    // The argument is the verdict, not whether a check took place: after this call m_MatrixChecked
    // is true and m_MatrixOK false. Loading a path must then drop the check.
    frame->m_state.matrixChecked(false);
    FileDialogSeen seen;
    wxTEST_DIALOG(click(ID_LOAD_MATRIX), ExpectFileDialog(m, &seen));
    EXPECT_EQ(seen.message, "Select a file");
    EXPECT_EQ(seen.wildcard, "Plain text (*.txt)|*.txt|All files (*.*)|*.*");
    EXPECT_TRUE(seen.style & wxFD_OPEN);
    EXPECT_TRUE(seen.style & wxFD_CHANGE_DIR);
    EXPECT_EQ(frame->m_matrix_dialog->GetValue(), m);
    EXPECT_TRUE(frame->m_state.flags().m_Flag_LoadMatrix);
    EXPECT_FALSE(frame->m_state.flags().m_MatrixChecked);
    // 2 stands for an edited matrix path. Choosing a file must count like typing one, or a later
    // modification check would miss the new matrix.
    EXPECT_EQ(frame->CheckTextCtrlIsModified(), 2);

    // Cancelled: the path control is emptied, the load flag stays.
    frame->m_state.matrixChecked(false);
    // Cancelling is not without effect here: the earlier path is lost and the recorded check is
    // dropped with it.
    wxTEST_DIALOG(click(ID_LOAD_MATRIX), ExpectFileDialog(""));
    EXPECT_EQ(frame->m_matrix_dialog->GetValue(), "");
    EXPECT_TRUE(frame->m_state.flags().m_Flag_LoadMatrix);
    EXPECT_FALSE(frame->m_state.flags().m_MatrixChecked);
}

TEST_F(MainFrameTest, ModificationCheckSeesEditsUntilTextsAreSetAgain) {
    EXPECT_EQ(frame->CheckTextCtrlIsModified(), 0);
    frame->m_knear_text->SelectAll();
    frame->m_knear_text->WriteText("7");
    frame->m_knear_text->MarkDirty();
    EXPECT_EQ(frame->CheckTextCtrlIsModified(), 1);
    frame->m_matrix_dialog->MarkDirty();
    // The k field is still marked as edited, yet the answer is 2: the matrix path takes precedence
    // over the parameters, which alone give 1.
    EXPECT_EQ(frame->CheckTextCtrlIsModified(), 2);
    command(ID_NEW_EXPERIMENT);
    // New sets the texts through SetValue, which resets a control's modified mark, so both edits
    // are forgotten at once.
    EXPECT_EQ(frame->CheckTextCtrlIsModified(), 0);
}

// ---------------------------------------------------------------------------------

class OpenTest : public MainFrameTest {
protected:
    ScratchDir dir;
    // Expects the file dialog and nothing after it, so a file that Open complains about fails the
    // test. Refusals have to be written out with their message.
    void open(const std::string& path) { wxTEST_DIALOG(command(ID_OPEN_EXPERIMENT), ExpectFileDialog(path)); }
};

TEST_F(OpenTest, FillsTheWindowFromTheFileAndMarksItComplete) {
    std::string spmc = experimentText("/data/m 1.txt", "Superparamagnetic Clustering", "[Results 1]");
    // The line breaks in the pattern keep it from matching inside a longer number. If the default
    // were no longer 110, find would return npos and replace would throw. A count of 90 can be
    // told apart from the window's own value.
    spmc.replace(spmc.find("\n110\n"), 5, "\n90\n");
    // 0.70 equals 0.7 as a number but not as text: the field must show what the file holds, not a
    // number read and printed again.
    spmc.replace(spmc.find("\n0.7\n"), 5, "\n0.70\n");
    // Complete records of three points at one temperature.
    const std::string path = dir.write("spmc.txt", spmc + "0 3\n[Results 2]\n1 \n1 \n1 \n");
    // Open brings in another path but leaves these flags alone, as checked further down. The
    // recorded check still belongs to the earlier file, and Save finds that out by itself.
    frame->m_state.matrixChosen();
    frame->m_state.matrixChecked(false);
    FileDialogSeen seen;
    wxTEST_DIALOG(command(wxID_OPEN), ExpectFileDialog(path, &seen));
    EXPECT_EQ(seen.message, "Select a file");
    EXPECT_EQ(frame->m_schwelle_text->GetValue(), "0.70");
    EXPECT_EQ(frame->m_NTsteps_text->GetValue(), "90");
    EXPECT_EQ(frame->m_matrix_dialog->GetValue(), "/data/m 1.txt");
    EXPECT_EQ(frame->m_Experiment_path->GetLabel(), path);
    EXPECT_TRUE(frame->m_RadioButton_SPMC->GetValue());
    EXPECT_TRUE(item(ID_RESULTS_SPMC));
    EXPECT_FALSE(item(ID_RESULTS_SC));
    // The range follows the number of temperature steps in the file, here 90, and a completed
    // experiment fills the gauge to its end.
    EXPECT_EQ(frame->m_Gauge->GetRange(), 90);
    EXPECT_EQ(frame->m_Gauge->GetValue(), 90);
    EXPECT_FALSE(frame->m_Tmax_text->IsEnabled());
    EXPECT_TRUE(frame->m_state.flags().m_Flag_CompleteCalculations);
    EXPECT_EQ(frame->m_Message_ReadMatrix->GetLabel(), "Calculations have been completed");
    EXPECT_EQ(frame->CheckTextCtrlIsModified(), 0);
    EXPECT_TRUE(frame->m_state.flags().m_Flag_LoadMatrix && frame->m_state.flags().m_MatrixChecked);  // untouched

    open(dir.write("sc.txt", experimentText("m.txt", "Sequential Clustering", "[Results]")));
    EXPECT_TRUE(frame->m_RadioButton_SC->GetValue());
    EXPECT_FALSE(frame->m_RadioButton_SPMC->GetValue());
    // Saved and not run: no results to show.
    EXPECT_FALSE(item(ID_RESULTS_SC));
    EXPECT_FALSE(item(ID_RESULTS_SPMC));
}

TEST_F(OpenTest, ShortOrMissingFileChangesNothing) {
    const std::string text = experimentText("m.txt", "Sequential Clustering", "[Results]");
    // The text ends just before the method name, so the parameters in front of it are readable and
    // only the rest is missing. Open must not show even those: it may fill the window only after
    // the whole file has been read.
    const std::string shortFile = dir.write("short.txt", text.substr(0, text.find("Sequential")));
    std::string error;
    pxc::ExperimentInput ignored;
    // Yields the reader's own message for the expectation below and makes sure that the shortened
    // file really is refused.
    ASSERT_FALSE(pxc::readExperimentFile(shortFile, ignored, nullptr, error));
    frame->m_knear_text->SetValue("8");
    wxTEST_DIALOG(command(ID_OPEN_EXPERIMENT), ExpectFileDialog(shortFile), ExpectMessage(wxString::FromUTF8(error)));
    EXPECT_EQ(frame->m_knear_text->GetValue(), "8");
    // The single blank from start-up is still there, so the path control was not even emptied.
    EXPECT_EQ(frame->m_matrix_dialog->GetValue(), " ");
    EXPECT_EQ(frame->m_Experiment_path->GetLabel(), "");
    EXPECT_EQ(frame->m_Gauge->GetValue(), 0);
    EXPECT_FALSE(frame->m_state.flags().m_Flag_CompleteCalculations);
    // Cancelled: nothing at all.
    PXC_EXPECT_NO_DIALOG(wxTEST_DIALOG(command(ID_OPEN_EXPERIMENT), ExpectFileDialog("")));
    EXPECT_FALSE(frame->m_state.flags().m_Flag_CompleteCalculations);
}

TEST_F(OpenTest, NewResetsTheWindowButKeepsTheMatrixFlags) {
    open(dir.write("sc.txt", experimentText("m.txt", "Sequential Clustering", "[Results]")));
    // All flags are raised first, so that those New leaves alone can be told from those it lowers.
    frame->m_state.matrixChosen();
    frame->m_state.matrixChecked(true);
    frame->m_state.experimentSaved();
    frame->m_knear_text->SetValue("9");
    frame->enableOtherParams(true);
    command(wxID_NEW);
    EXPECT_FALSE(item(ID_RESULTS_SC));
    EXPECT_FALSE(item(ID_RESULTS_SPMC));
    EXPECT_FALSE(frame->m_RadioButton_SC->GetValue());
    EXPECT_FALSE(frame->m_RadioButton_SPMC->GetValue());
    EXPECT_EQ(frame->parameterTexts(), pxc::defaultParameterTexts());
    EXPECT_EQ(frame->m_matrix_dialog->GetValue(), "");
    // An emptied path must not count as an edit, or the fresh window would report a modified
    // matrix.
    EXPECT_FALSE(frame->m_matrix_dialog->IsModified());
    EXPECT_EQ(frame->m_Experiment_path->GetLabel(), "");
    EXPECT_EQ(frame->m_Gauge->GetValue(), 0);
    EXPECT_FALSE(frame->m_Q_text->IsEnabled());
    EXPECT_FALSE(frame->m_state.flags().m_Flag_CompleteCalculations);
    EXPECT_EQ(frame->m_Message_ReadMatrix->GetLabel(), wxString(' ', 65));
    // The saved flag survives as well, although the experiment path shown in the window has been
    // emptied.
    EXPECT_TRUE(frame->m_state.flags().m_Flag_LoadMatrix && frame->m_state.flags().m_MatrixOK && frame->m_state.flags().m_MatrixChecked &&
                frame->m_state.flags().m_Flag_SaveExperiment);
    // The emptied path makes the next Save ask for a matrix.
    frame->m_RadioButton_SPMC->SetValue(true);
    // m_Flag_LoadMatrix is still up from before New, so Save must go by the text of the path and
    // not by the flag. The other fields hold valid defaults, which leaves the matrix as the only
    // complaint.
    wxTEST_DIALOG(click(ID_SAVE_BUTTON), ExpectMessage("Please load a matrix\n"));
}

// ---------------------------------------------------------------------------------

TEST_F(MainFrameTest, ResultsWithoutResultsAndStartWithoutSave) {
    wxTEST_DIALOG(click(ID_RESULTS_BUTTON),
                  ExpectMessage("There are no results to be displayed.\nPlease create a new experiment "
                                "and start the algorithm or open some stored experiment."));
    // Start does not run the checks of Save: with no method chosen and no matrix loaded, it only
    // asks for the experiment to be saved. Button and menu command give the same answer.
    wxTEST_DIALOG(click(ID_START_BUTTON), ExpectMessage("Please save the experiment and press 'start' again"));
    wxTEST_DIALOG(command(ID_START_ALGORITHM),
                  ExpectMessage("Please save the experiment and press 'start' again"));
}

}  // namespace
