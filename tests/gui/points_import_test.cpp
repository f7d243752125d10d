// File -> "Import points..." of the main window: the matrix is written beside the
// points file and taken as if chosen with "Load matrix"; the replace question; faults.
#include <unistd.h>

#include <wx/checkbox.h>
#include <wx/choice.h>

#include "engine/clustering.h"
#include "gui/PointsImport.h"
#include "gui/main_frame_helpers.h"

namespace pxctest {
namespace {

// The import dialog: checks what it shows, picks a metric and standardisation, OK.
class ExpectImportDialog : public wxExpectModalBase<PointsImportDialog, ExpectImportDialog> {
public:
    // The defaults play a user who changes nothing and presses OK. The duplicates and graph texts
    // are compared even when left out, so a test that omits them also demands that the dialog
    // shows neither.
    ExpectImportDialog(const wxString& detected, const wxString& metric = "", bool standardize = false,
                       int answer = wxID_OK, const wxString& duplicates = "", const wxString& graph = "")
        : m_detected(detected), m_metric(metric), m_standardize(standardize), m_answer(answer),
          m_duplicates(duplicates), m_graph(graph) {}

protected:
    // Runs in place of the modal dialog, and the value returned is what the caller gets as the
    // user's answer. The checks are EXPECT and not ASSERT because a fatal check can only stand in
    // a function that returns void.
    int OnInvoked(PointsImportDialog* dlg) const override {
        EXPECT_EQ(dlg->detectedText(), m_detected);
        EXPECT_EQ(dlg->duplicatesText(), m_duplicates);
        EXPECT_EQ(dlg->graphText(), m_graph);
        // Looked at before the choices below are made, so every import has to open with euclidean
        // and an unticked box. In the faults test this also shows that an earlier choice of
        // correlation is not carried over to the next dialog.
        EXPECT_EQ(dlg->metricChoice()->GetStringSelection(), "euclidean");
        EXPECT_FALSE(dlg->standardizeBox()->GetValue());
        // An empty metric leaves the dialog's own selection alone. Any other is picked by its
        // visible text, so it must be spelt as the choice lists it.
        if (!m_metric.empty()) dlg->metricChoice()->SetStringSelection(m_metric);
        dlg->standardizeBox()->SetValue(m_standardize);
        return m_answer;
    }

private:
    wxString m_detected, m_metric;
    bool m_standardize;
    int m_answer;
    wxString m_duplicates;
    wxString m_graph;
};

// A yes/no question with exactly this text, answered as given.
class ExpectQuestion : public wxExpectModalBase<wxMessageDialog, ExpectQuestion> {
public:
    // The answer is the button's id, wxID_YES or wxID_NO, as the window gets it back from the
    // dialog.
    ExpectQuestion(const wxString& text, int answer) : m_text(text), m_answer(answer) {}

protected:
    int OnInvoked(wxMessageDialog* dlg) const override {
        EXPECT_EQ(dlg->GetMessage(), m_text);
        return m_answer;
    }

private:
    wxString m_text;
    int m_answer;
};

// Chosen for distances that are easy to follow: from the first point (0,0) the others lie at 5 (3
// and 4), 10 (6 and 8) and 1.
const char* const kPoints = "x;y\n0;0\n3;4\n6;8\n0;1\n";
// The heading line is not an item: five lines of text make four items.
const char* const kDetected = "Items: 4   Features: 2   Column names: yes   Separator: semicolon";

// Expected files come from the pxc command line and not from stored figures, so the window and the
// command must write the same bytes for the same options.
class ImportTest : public MainFrameTest {
protected:
    // Reads back cli.txt in the scratch directory whatever the arguments say, so they must contain
    // -o with that path. The shell runs the command, hence the single quotes round paths. A
    // non-zero exit gives the text "pxc failed", which then shows up in the failed comparison
    // instead of an old or empty file.
    std::string pxcCommand(const std::string& command, const std::string& args) {
        return std::system(("'" PXC_BIN_DIR "/pxc' " + command + " " + args + " >/dev/null 2>&1").c_str()) == 0
                   ? readFile(dir.path + "/cli.txt")
                   : std::string("pxc failed");
    }
    std::string pxcDistances(const std::string& args) { return pxcCommand("distances", args); }
    ScratchDir dir;
};

TEST_F(ImportTest, WritesTheMatrixBesideThePointsAndSaveChecksIt) {
    const std::string points = dir.write("cells.csv", kPoints);
    const std::string matrix = dir.path + "/cells_distances.txt";
    // The expectations are used up in the order given: first the file dialog, then the import
    // dialog. A dialog that is not listed, or one that never comes, fails the test.
    wxTEST_DIALOG(command(ID_IMPORT_POINTS), ExpectFileDialog(points), ExpectImportDialog(kDetected));
    EXPECT_EQ(readFile(matrix), pxcDistances("'" + points + "' -o '" + dir.path + "/cli.txt'"));
    // The start of the first row: the distances from (0,0) to itself, (3,4), (6,8) and (0,1).
    EXPECT_EQ(readFile(matrix).substr(0, 8), "0 5 10 1");
    EXPECT_EQ(frame->m_matrix_dialog->GetValue(), matrix);
    EXPECT_TRUE(frame->m_matrix_dialog->IsModified());
    EXPECT_TRUE(frame->m_state.flags().m_Flag_LoadMatrix);
    // Importing only marks the matrix as loaded. The check is left to Save, which is why both
    // flags are looked at again after the save below.
    EXPECT_FALSE(frame->m_state.flags().m_MatrixChecked);
    EXPECT_EQ(frame->m_Gauge->GetValue(), 0);

    frame->m_RadioButton_SPMC->SetValue(true);
    // Four rows are fewer than the minimal cluster size the window starts with, so this message
    // comes before the file dialog. It does not stop the save: the matrix still counts as checked
    // and OK.
    wxTEST_DIALOG(click(ID_SAVE_BUTTON),
                  ExpectMessage("Attention: Matrix dimension is smaller than minimal cluster detection size"),
                  ExpectFileDialog(dir.path + "/spmc.txt"));
    EXPECT_TRUE(frame->m_state.flags().m_MatrixChecked);
    EXPECT_TRUE(frame->m_state.flags().m_MatrixOK);
    EXPECT_EQ(frame->m_state.flags().m_NumberOfRows, 4);
    // The newline after the path makes sure that the experiment's line ends there and does not
    // merely begin with the matrix name.
    EXPECT_NE(readFile(dir.path + "/spmc.txt").find(matrix + "\n"), std::string::npos);
}

// The matrix belongs to no experiment yet: the window forgets the experiment it showed
// and what its run said, and tells where the matrix was written.
TEST_F(ImportTest, SaysWhereTheMatrixWentAndForgetsThePreviousExperiment) {
    const std::string points = dir.write("cells.csv", kPoints);
    const std::string matrix = dir.path + "/cells_distances.txt";
    // The traces of a finished run are put in by hand, a path, a message and a result state, so
    // that the import has something to clear without a real calculation.
    frame->m_Experiment_path->SetLabel(wxString::FromUTF8(dir.path + "/old.txt"));
    frame->m_Message_ReadMatrix->SetLabel("Calculations have been completed");
    frame->m_state.resultsRead(true, pxc::Method::Superparamagnetic);
    frame->showState();
    wxTEST_DIALOG(command(ID_IMPORT_POINTS), ExpectFileDialog(points), ExpectImportDialog(kDetected));
    EXPECT_EQ(frame->m_Experiment_path->GetLabel(), "");
    EXPECT_FALSE(frame->m_state.flags().m_Flag_CompleteCalculations);
    EXPECT_FALSE(item(ID_RESULTS_SPMC));
    EXPECT_EQ(frame->m_Message_ReadMatrix->GetLabel(),
              "Distance matrix written: cells_distances.txt\nChoose a method and Save an experiment on it");
    EXPECT_EQ(frame->m_matrix_dialog->GetValue(), wxString::FromUTF8(matrix));
    // Start asks for a Save instead of saying the old run has completed.
    wxTEST_DIALOG(click(ID_START_BUTTON), ExpectMessage("Please save the experiment and press 'start' again"));
}

// Copied rows are said in the dialog's summary, and Save's check says the same pairs
// in the status bar; the next matrix saved without them takes the warning back.
TEST_F(ImportTest, CopiedRowsAreAWarningInTheSummaryAndAfterSave) {
    // Row 3 repeats row 1 and row 4 repeats row 2, which gives the two pairs named in the warning.
    // The heading is not counted in these numbers.
    const std::string copies = dir.write("copies.csv", "x;y\n0;0\n3;4\n0;0\n3;4\n");
    const wxString warning = "2 pairs of distinct points are at distance 0 (points 1 and 3, 2 and 4); the method never "
                             "takes two points at distance 0 as neighbours, so exact duplicates end up unassigned";
    wxTEST_DIALOG(command(ID_IMPORT_POINTS), ExpectFileDialog(copies),
                  ExpectImportDialog(kDetected, "", false, wxID_OK, "Warning: " + warning));
    frame->m_RadioButton_SPMC->SetValue(true);
    // With a minimal size of 2 the four points are enough, so Save opens only the file dialog and
    // not the message about the matrix dimension.
    frame->m_mins_text->SetValue("2");
    wxTEST_DIALOG(click(ID_SAVE_BUTTON), ExpectFileDialog(dir.path + "/spmc.txt"));
    EXPECT_TRUE(frame->m_state.flags().m_MatrixOK);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Matrix warning: " + warning);

    // The same window goes on with the method and minimal size set above, so only the matrix
    // differs between the two saves. An empty status text therefore shows that the old warning was
    // taken back.
    const std::string points = dir.write("cells.csv", kPoints);
    wxTEST_DIALOG(command(ID_IMPORT_POINTS), ExpectFileDialog(points), ExpectImportDialog(kDetected));
    wxTEST_DIALOG(click(ID_SAVE_BUTTON), ExpectFileDialog(dir.path + "/spmc.txt"));
    EXPECT_TRUE(frame->m_state.flags().m_MatrixOK);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "");
}

TEST_F(ImportTest, MetricAndStandardisationFromTheDialog) {
    // The points file ends in .txt here: the extension is dropped before the suffix is added, so
    // p.txt gives p_distances.txt just as p.csv does.
    const std::string points = dir.write("p.txt", kPoints);
    wxTEST_DIALOG(command(ID_IMPORT_POINTS), ExpectFileDialog(points),
                  ExpectImportDialog(kDetected, "manhattan", true));
    // The command gets the same two options as the dialog. A window that ignored either choice
    // would write a different matrix.
    EXPECT_EQ(readFile(dir.path + "/p_distances.txt"),
              pxcDistances("'" + points + "' -o '" + dir.path + "/cli.txt' --metric manhattan --standardize"));
}

TEST_F(ImportTest, AnExistingMatrixIsReplacedOnlyWhenTheUserSaysYes) {
    const std::string points = dir.write("p.csv", kPoints);
    const std::string matrix = dir.write("p_distances.txt", "old");
    const wxString question = "The file " + matrix + " exists. Replace it?";
    wxTEST_DIALOG(command(ID_IMPORT_POINTS), ExpectFileDialog(points), ExpectImportDialog(kDetected),
                  ExpectQuestion(question, wxID_NO));
    EXPECT_EQ(readFile(matrix), "old");
    // A single space is what the field holds while no matrix has been chosen, so after No the
    // window has not taken the old file either.
    EXPECT_EQ(frame->m_matrix_dialog->GetValue(), " ");
    // The import starts again from the file dialog: a No ends the whole command and is not a step
    // back to the import dialog.
    wxTEST_DIALOG(command(ID_IMPORT_POINTS), ExpectFileDialog(points), ExpectImportDialog(kDetected),
                  ExpectQuestion(question, wxID_YES));
    EXPECT_EQ(readFile(matrix).substr(0, 8), "0 5 10 1");
    EXPECT_EQ(frame->m_matrix_dialog->GetValue(), matrix);
}

// A matrix name that leads to the points file (here a link) is refused before any
// question: the table is never replaced.
TEST_F(ImportTest, TheMatrixNeverReplacesThePoints) {
    const std::string points = dir.write("p.csv", kPoints);
    const std::string matrix = dir.path + "/p_distances.txt";
    // The link has another name than the points file but leads to the same contents, so comparing
    // the two paths as text would not notice it. Writing through the link would overwrite the
    // table.
    ASSERT_EQ(::symlink(points.c_str(), matrix.c_str()), 0);
    // No question is listed, so asking whether to replace the file would fail the test. The
    // refusal comes after the import dialog was answered with OK.
    wxTEST_DIALOG(command(ID_IMPORT_POINTS), ExpectFileDialog(points), ExpectImportDialog(kDetected),
                  ExpectMessage(matrix + " is the points file itself (" + points + "); rename the points file"));
    EXPECT_EQ(readFile(points), kPoints);
    EXPECT_EQ(frame->m_matrix_dialog->GetValue(), " ");
}

TEST_F(ImportTest, FaultsAreShownAndNothingIsWritten) {
    const std::string bad = dir.write("bad.csv", "x,y\n1,2\n3,oops\n");
    wxTEST_DIALOG(command(ID_IMPORT_POINTS), ExpectFileDialog(bad),
                  ExpectMessage(bad + ": line 3, field 2: 'oops' is not a number"));
    // A huge field is quoted by its beginning and its length only.
    const std::string huge = dir.write("huge.csv", "1,2\n3," + std::string(200000, 'z') + "\n");
    // The message keeps 40 characters of the field and gives its full length, so a field of 200000
    // bytes cannot fill the screen.
    wxTEST_DIALOG(command(ID_IMPORT_POINTS), ExpectFileDialog(huge),
                  ExpectMessage(huge + ": line 2, field 2: '" + std::string(40, 'z') +
                                "...' (200000 bytes) is not a number"));
    // The second item has the same value in both features. Correlation divides by the spread of an
    // item's features, which is zero here, so this fault depends on the metric and appears only
    // after the dialog.
    const std::string flat = dir.write("flat.csv", "1 2\n5 5\n");
    wxTEST_DIALOG(command(ID_IMPORT_POINTS), ExpectFileDialog(flat),
                  ExpectImportDialog("Items: 2   Features: 2   Column names: no   Separator: blanks", "correlation"),
                  ExpectMessage(flat + ": line 2: all features are equal, so the correlation distance of this "
                                       "item is undefined"));
    // Cancelled at the dialog: nothing either.
    const std::string good = dir.write("good.csv", kPoints);
    wxTEST_DIALOG(command(ID_IMPORT_POINTS), ExpectFileDialog(good),
                  ExpectImportDialog(kDetected, "", false, wxID_CANCEL));
    // One name for each points file above, made as the import would make it, so a partly written
    // matrix would be found as well.
    for (const char* name : {"bad_distances.txt", "huge_distances.txt", "flat_distances.txt", "good_distances.txt"})
        EXPECT_FALSE(wxFileExists(dir.path + "/" + name)) << name;
    EXPECT_EQ(frame->m_matrix_dialog->GetValue(), " ");
    EXPECT_FALSE(frame->m_state.flags().m_Flag_LoadMatrix);
}

// One more item than a distance matrix may hold, two features, items repeated (exact
// duplicates are neighbours at distance 0 in a graph: no warning).
std::string LargeTable() {
    std::string text = "x,y\n";
    // The loop includes maxindex itself, which gives maxindex + 1 rows, the smallest count that no
    // longer fits a matrix. The values follow from i alone, so every call gives the same table: i
    // = 100 gives 3,74.
    for (int i = 0; i <= pxc::maxindex; ++i)
        text += std::to_string(i % 97) + "," + std::to_string((i * 31) % 89) + "\n";
    return text;
}

// The count is maxindex + 1 written out, so this text and the 5000 in the graph text must change
// together with that limit.
const wxString kLargeDetected = "Items: 5001   Features: 2   Column names: yes   Separator: comma";

// Takes k as a parameter because the dialog must show the number that will really be used, 10 or
// the experiment's larger one.
wxString LargeGraphText(int k) {
    return wxString::Format("More than 5000 items: a neighbour graph (k = %d) is written instead of a distance "
                            "matrix, for superparamagnetic clustering",
                            k);
}

// A table of more items than a matrix may hold becomes the neighbour graph pxc
// neighbours writes, which the window takes in the matrix's place and Save checks as a
// graph; the experiment then names the graph.
TEST_F(ImportTest, MoreItemsThanAMatrixHoldsWriteANeighbourGraph) {
    const std::string points = dir.write("cells.csv", LargeTable());
    const std::string graph = dir.path + "/cells_neighbours.txt";
    wxTEST_DIALOG(command(ID_IMPORT_POINTS), ExpectFileDialog(points),
                  ExpectImportDialog(kLargeDetected, "manhattan", true, wxID_OK, "", LargeGraphText(10)));
    // Metric and standardisation have to reach the graph as they reach a matrix, so the command is
    // given both as well as the k that the dialog announced.
    EXPECT_EQ(readFile(graph), pxcCommand("neighbours", "'" + points + "' -o '" + dir.path +
                                                            "/cli.txt' --k 10 --metric manhattan --standardize"));
    EXPECT_FALSE(wxFileExists(dir.path + "/cells_distances.txt"));
    EXPECT_EQ(frame->m_matrix_dialog->GetValue(), wxString::FromUTF8(graph));
    EXPECT_TRUE(frame->m_state.flags().m_Flag_LoadMatrix);
    EXPECT_EQ(frame->m_Message_ReadMatrix->GetLabel(),
              "Neighbour graph written (k = 10): cells_neighbours.txt\nChoose superparamagnetic clustering and Save "
              "an experiment on it");
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0),
              "More than 5000 items: a neighbour graph was written instead of a distance matrix");

    frame->m_RadioButton_SPMC->SetValue(true);
    // The size message must be answered before the file dialog opens, so the order of these two
    // expectations matters.
    wxTEST_DIALOG(click(ID_SAVE_BUTTON), ExpectMessage("This is a large matrix. The check can take a while. Press 'OK'"),
                  ExpectFileDialog(dir.path + "/spmc.txt"));
    EXPECT_TRUE(frame->m_state.flags().m_MatrixChecked);
    EXPECT_TRUE(frame->m_state.flags().m_MatrixOK);
    EXPECT_EQ(frame->m_state.flags().m_NumberOfRows, 5001);
    EXPECT_NE(readFile(dir.path + "/spmc.txt").find("\n" + graph + "\n"), std::string::npos);
}

// The graph holds the neighbours the window's experiment asks for when it asks for more
// than 10; an existing graph is replaced only when the user says yes.
TEST_F(ImportTest, TheGraphHoldsTheExperimentsNeighboursAndAsksBeforeReplacing) {
    const std::string points = dir.write("cells.csv", LargeTable());
    const std::string graph = dir.write("cells_neighbours.txt", "old");
    // Set before the import, since the import reads k from this field: 12 is more than 10 and is
    // taken as it is.
    frame->m_knear_text->SetValue("12");
    const wxString question = "The file " + graph + " exists. Replace it?";
    wxTEST_DIALOG(command(ID_IMPORT_POINTS), ExpectFileDialog(points),
                  ExpectImportDialog(kLargeDetected, "", false, wxID_OK, "", LargeGraphText(12)),
                  ExpectQuestion(question, wxID_NO));
    EXPECT_EQ(readFile(graph), "old");
    wxTEST_DIALOG(command(ID_IMPORT_POINTS), ExpectFileDialog(points),
                  ExpectImportDialog(kLargeDetected, "", false, wxID_OK, "", LargeGraphText(12)),
                  ExpectQuestion(question, wxID_YES));
    // The command is given no metric, so its default has to agree with the euclidean that the
    // dialog starts with.
    EXPECT_EQ(readFile(graph), pxcCommand("neighbours", "'" + points + "' -o '" + dir.path + "/cli.txt' --k 12"));
}

TEST(ImportGraphNeighbours, TenOrTheExperimentsLargerK) {
    // The field is free text. Empty, non-numeric, zero and negative entries give 10, and so does
    // 5, since 10 is the least used. 12 and 40 are kept, while 99999 falls back to 10 instead of
    // being cut to some largest value.
    const struct {
        const char* knear;
        int k;
    } cases[] = {{"", 10}, {"abc", 10}, {"0", 10}, {"-3", 10}, {"5", 10}, {"10", 10}, {"12", 12}, {"40", 40},
                 {"99999", 10}};
    for (const auto& c : cases) EXPECT_EQ(ImportGraphNeighbours(c.knear), c.k) << c.knear;
}

}  // namespace
}  // namespace pxctest
