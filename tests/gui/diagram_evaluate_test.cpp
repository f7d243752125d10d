// "Evaluate" in the diagram window: the evaluation file (replaced by a window's first
// evaluation, appended to by later ones), the PDF report and the viewer started on
// it, the messages of a missing choice and of files that cannot be written; each
// window on its own data; the superparamagnetic result command.
#include "gui/diagram_fixture.h"

#include <sys/stat.h>

#include <wx/filefn.h>
#include <wx/listbox.h>

#include "gui/ResultDispatch.h"

using namespace diagram_fixture;
using pxc::testing::contains;
using pxc::testing::fileExists;
using pxc::testing::pdfText;

namespace {

const std::string kBlock005 =
    "\nTemperature = 0.050000\n"
    "Cluster Number = 1;  Cluster Size = 2\n"
    "Members (points) = 1, 4, \n"
    "Cluster Number = 2;  Cluster Size = 2\n"
    "Members (points) = 3, 2, \n";
const std::string kBlock010 =
    "\nTemperature = 0.100000\n"
    "Cluster Number = 1;  Cluster Size = 3\n"
    "Members (points) = 1, 2, 3, \n"
    "Cluster Number = 2;  Cluster Size = 1\n"
    "Members (points) = 4, \n";
const std::string kBlock015 =
    "\nTemperature = 0.150000\n"
    "Cluster Number = 1;  Cluster Size = 1\nMembers (points) = 1, \n"
    "Cluster Number = 2;  Cluster Size = 1\nMembers (points) = 2, \n"
    "Cluster Number = 3;  Cluster Size = 1\nMembers (points) = 3, \n"
    "Cluster Number = 4;  Cluster Size = 1\nMembers (points) = 4, \n";

// A message box whose text starts with `prefix` (the rest is the system's reason).
class ExpectMessageStartingWith : public wxExpectModalBase<wxMessageDialog, ExpectMessageStartingWith> {
public:
    explicit ExpectMessageStartingWith(const wxString& prefix) : m_prefix(prefix) {}

protected:
    int OnInvoked(wxMessageDialog* dlg) const override {
        EXPECT_TRUE(dlg->GetMessage().StartsWith(m_prefix)) << dlg->GetMessage().utf8_string();
        EXPECT_GT(dlg->GetMessage().length(), m_prefix.length());
        EXPECT_EQ(dlg->GetTitle(), "Message");
        return wxID_OK;
    }
    wxString GetDefaultDescription() const override { return "message box \"" + m_prefix + "...\""; }

private:
    wxString m_prefix;
};

class DiagramEvaluate : public DiagramTest {
protected:
    std::vector<std::string> viewer(const std::string& path) const { return {"xdg-open", path}; }
};

}  // namespace

// Evaluate before a temperature is chosen, or with a typed text that is no entry.
TEST_F(DiagramEvaluate, WithoutAChosenTemperatureAsksForOne) {
    const std::string path = writeExperiment("exp1.txt");
    KelvoDia1Frame* frame = openWindow(path);
    const wxString typed[] = {"", "0.300000", "Temperature"};
    for (const wxString& text : typed) {
        if (!text.empty()) frame->comboResults()->SetValue(text);
        wxTEST_DIALOG(clickEvaluate(frame), ExpectMessage("Please choose some temperature"));
        EXPECT_TRUE(frame->evaluateFileFirstCreated()) << text;
    }
    EXPECT_FALSE(fileExists(m_dir.path + "/exp1_evaluate.txt"));
    EXPECT_TRUE(m_viewerCalls.empty());
}

// Two evaluations in one window leave two blocks; a new window's first evaluation
// replaces them. Each evaluation writes its report and opens it.
TEST_F(DiagramEvaluate, FirstEvaluationOfAWindowReplacesLaterOnesAppend) {
    const std::string path = writeExperiment("exp1.txt");
    const std::string evaluation = m_dir.path + "/exp1_evaluate.txt";
    pxc::testing::writeFile(evaluation, "left by an earlier window\n");

    KelvoDia1Frame* first = openWindow(path);
    chooseTemperature(first, 0);
    PXC_EXPECT_NO_DIALOG(clickEvaluate(first));
    EXPECT_EQ(readFile(evaluation), kBlock005);
    EXPECT_FALSE(first->evaluateFileFirstCreated());
    chooseTemperature(first, 1);
    PXC_EXPECT_NO_DIALOG(clickEvaluate(first));
    EXPECT_EQ(readFile(evaluation), kBlock005 + kBlock010);

    const std::string report005 = m_dir.path + "/exp1_T0.050000.pdf";
    const std::string report010 = m_dir.path + "/exp1_T0.100000.pdf";
    EXPECT_EQ(m_viewerCalls, (std::vector<std::vector<std::string>>{viewer(report005), viewer(report010)}));
    const std::string text = pdfText(report010);
    EXPECT_TRUE(contains(text, "Superparamagnetic Clustering")) << text;
    EXPECT_TRUE(contains(text, "0.100000")) << text;
    // The list, the combo box and the plot stay as they were.
    EXPECT_EQ(first->listBoxResults()->GetString(0), "At temperature = 0.100000 there are");
    EXPECT_EQ(first->comboResults()->GetValue(), "0.100000");

    first->Close(true);
    KelvoDia1Frame* second = openWindow(path);
    chooseTemperature(second, 2);
    PXC_EXPECT_NO_DIALOG(clickEvaluate(second));
    EXPECT_EQ(readFile(evaluation), kBlock015);
    EXPECT_TRUE(fileExists(m_dir.path + "/exp1_T0.150000.pdf"));
}

// Every temperature of a long run can be evaluated, the last one included.
TEST_F(DiagramEvaluate, LongRunsEvaluateEveryTemperature) {
    constexpr int kTemperatures = 60;
    std::string sizes;
    std::string labels[2];
    for (int t = 1; t <= kTemperatures; ++t) {
        const std::string temperature = std::to_string(t) + "e-2";
        sizes += temperature + (t < kTemperatures ? " 2\n" : " 1\n" + temperature + " 1\n");
        labels[0] += "1 ";
        labels[1] += t < kTemperatures ? "1 " : "2 ";
    }
    const std::string path =
        writeExperiment("long.txt", experimentText(sizes + "[Results 2]\n" + labels[0] + "\n" + labels[1] + "\n"));
    KelvoDia1Frame* frame = openWindow(path);
    ASSERT_EQ(frame->comboResults()->GetCount(), static_cast<unsigned>(kTemperatures));
    chooseTemperature(frame, kTemperatures - 1);
    PXC_EXPECT_NO_DIALOG(clickEvaluate(frame));
    EXPECT_EQ(readFile(m_dir.path + "/long_evaluate.txt"),
              "\nTemperature = 0.600000\n"
              "Cluster Number = 1;  Cluster Size = 1\nMembers (points) = 1, \n"
              "Cluster Number = 2;  Cluster Size = 1\nMembers (points) = 2, \n");
}

// A file that cannot be written is named in a message. Without a report no viewer
// starts; without the evaluation file the report is still made and opened.
TEST_F(DiagramEvaluate, FilesThatCannotBeWrittenAreReported) {
    const struct {
        const char* blocked;  // made a folder, so the file cannot be written there
        const char* message;
        bool reportOpened;
    } cases[] = {
        {"exp1_T0.050000.pdf", "The report could not be written:\n", false},
        {"exp1_evaluate.txt", "The evaluation file could not be written:\n", true},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        const std::string path = dir.write("exp1.txt", experimentText());
        const std::string blocked = dir.path + "/" + c.blocked;
        ASSERT_EQ(::mkdir(blocked.c_str(), 0700), 0);
        m_viewerCalls.clear();
        KelvoDia1Frame* frame = openWindow(path);
        chooseTemperature(frame, 0);
        wxTEST_DIALOG(clickEvaluate(frame), ExpectMessageStartingWith(c.message));
        const std::string report = dir.path + "/exp1_T0.050000.pdf";
        EXPECT_EQ(m_viewerCalls.size(), c.reportOpened ? 1u : 0u) << c.blocked;
        if (c.reportOpened) {
            EXPECT_EQ(readFile(report).rfind("%PDF", 0), 0u);
        } else {
            EXPECT_EQ(readFile(dir.path + "/exp1_evaluate.txt"), kBlock005);
        }
        frame->Destroy();
        wxYield();
    }
}

// A path without "." names "_evaluate.txt" and "_T<temperature>.pdf" in the working
// folder; the viewer is given the report's absolute path.
// A file name without a dot is its own stem: the outputs stand beside it.
TEST_F(DiagramEvaluate, PathWithoutDotWritesBesideTheExperiment) {
    const wxString oldCwd = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(m_dir.path));
    writeExperiment("experiment");
    KelvoDia1Frame* frame = openWindow("experiment");
    chooseTemperature(frame, 1);
    PXC_EXPECT_NO_DIALOG(clickEvaluate(frame));
    wxSetWorkingDirectory(oldCwd);
    EXPECT_EQ(readFile(m_dir.path + "/experiment_evaluate.txt"), kBlock010);
    EXPECT_EQ(m_viewerCalls,
              (std::vector<std::vector<std::string>>{viewer(m_dir.path + "/experiment_T0.100000.pdf")}));
}

// Two windows on two experiments: each lists and evaluates its own run, whichever
// opened last.
TEST_F(DiagramEvaluate, EachWindowReadsItsOwnData) {
    const std::string pathA = writeExperiment("a.txt");
    const std::string pathB =
        writeExperiment("b.txt", experimentText("0.3 1\n0.3 1\n[Results 2]\n1\n2\n"));
    KelvoDia1Frame* a = openWindow(pathA);
    KelvoDia1Frame* b = openWindow(pathB);
    EXPECT_EQ(b->tmaxText()->GetLabel(), "T max = 0.300000");
    EXPECT_EQ(a->tmaxText()->GetLabel(), "T max = 0.150000");

    chooseTemperature(a, 1);
    EXPECT_EQ(a->listBoxResults()->GetCount(), 3u);
    EXPECT_EQ(a->listBoxResults()->GetString(1), "1 cluster(s) with size 3");
    PXC_EXPECT_NO_DIALOG(clickEvaluate(a));
    EXPECT_EQ(readFile(m_dir.path + "/a_evaluate.txt"), kBlock010);

    chooseTemperature(b, 0);
    EXPECT_EQ(b->listBoxResults()->GetString(1), "2 cluster(s) with size 1");
    PXC_EXPECT_NO_DIALOG(clickEvaluate(b));
    EXPECT_EQ(readFile(m_dir.path + "/b_evaluate.txt"),
              "\nTemperature = 0.300000\n"
              "Cluster Number = 1;  Cluster Size = 1\nMembers (points) = 1, \n"
              "Cluster Number = 2;  Cluster Size = 1\nMembers (points) = 2, \n");
}

// Each use of the result command opens a new diagram window on its own copy of the
// path, and writes no report.
TEST_F(DiagramEvaluate, ResultCommandOpensANewWindowEachTime) {
    std::string path = writeExperiment("exp1.txt");
    ShowSuperparamagneticResults(nullptr, path);
    ShowSuperparamagneticResults(nullptr, path);
    const std::string original = path;
    path.assign(path.size(), 'x');
    std::vector<KelvoDia1Frame*> windows;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* frame = dynamic_cast<KelvoDia1Frame*>(window)) windows.push_back(frame);
    ASSERT_EQ(windows.size(), 2u);
    for (KelvoDia1Frame* frame : windows) {
        EXPECT_TRUE(frame->IsShown());
        EXPECT_EQ(frame->GetParent(), nullptr);
        EXPECT_EQ(frame->experimentPath(), original);
        EXPECT_EQ(frame->comboResults()->GetCount(), 3u);
    }
    EXPECT_NE(windows[0], windows[1]);
    EXPECT_FALSE(fileExists(m_dir.path + "/exp1.pdf"));
    EXPECT_FALSE(fileExists(m_dir.path + "/exp1_evaluate.txt"));
}

namespace {

// Results of a run that stopped early: the window says so and Evaluate writes
// nothing, whichever way the records end.
TEST_F(DiagramEvaluate, IncompleteResultsAreShownAsSuchAndNotEvaluated) {
    struct Case {
        const char* what;
        std::string records;
    };
    const std::string sizes(kRecords, std::string(kRecords).find("[Results 2]"));
    const Case cases[] = {
        {"stopped before the histories", sizes},
        {"stopped inside the histories", sizes + "[Results 2]\n1 1 1\n2 1 2\n2 1"},
        {"a history line missing", sizes + "[Results 2]\n1 1 1\n2 1 2\n2 1 3\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = writeExperiment("cut.txt", experimentText(c.records));
        KelvoDia1Frame* frame = nullptr;
        wxTEST_DIALOG(frame = openWindow(path),
                      ExpectMessageStarting("The results of the experiment could not be read completely:\n",
                                            "incomplete"));
        ASSERT_NE(frame, nullptr);
        chooseTemperature(frame, 1);
        wxTEST_DIALOG(clickEvaluate(frame), ExpectMessageStarting("The results cannot be evaluated:\n",
                                                                  "Nothing was written."));
        EXPECT_FALSE(fileExists(m_dir.path + "/cut_evaluate.txt"));
        EXPECT_FALSE(fileExists(m_dir.path + "/cut_T0.100000.pdf"));
        EXPECT_TRUE(m_viewerCalls.empty());
        frame->Destroy();
    }
}

// A report that no viewer can show is not a silent failure.
TEST_F(DiagramEvaluate, ReportWithoutAViewerSaysWhereItIs) {
    SetDocumentStarter([](const std::vector<std::string>&) { return false; });
    const std::string path = writeExperiment("exp.txt");
    KelvoDia1Frame* frame = openWindow(path);
    chooseTemperature(frame, 0);
    wxTEST_DIALOG(clickEvaluate(frame),
                  ExpectMessageStarting("The document could not be shown: no PDF viewer could be started.\n"
                                        "The file is at:\n",
                                        "exp_T0.050000.pdf"));
    EXPECT_TRUE(fileExists(m_dir.path + "/exp_T0.050000.pdf"));
}

}  // namespace
