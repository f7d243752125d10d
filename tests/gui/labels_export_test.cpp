// File -> "Export labels..." of the diagram and tree windows: the proposed name, the
// file pxc labels writes, and the messages when there is nothing to export.
#include "files/tree_fixture.h"
#include "gui/KelvoDiagram2.h"
#include "gui/LabelsExport.h"
#include "gui/diagram_fixture.h"

namespace diagram_fixture {
namespace {

class ExportTest : public DiagramTest {
protected:
    // What pxc labels writes for the same request.
    std::string cliLabels(const std::string& args) {
        const std::string out = m_dir.path + "/cli.csv";
        const std::string command = "'" PXC_BIN_DIR "/pxc' labels " + args + " -o '" + out + "' >/dev/null 2>&1";
        return std::system(command.c_str()) == 0 ? readFile(out) : std::string("pxc failed");
    }
};

TEST_F(ExportTest, DiagramWritesTheLabelsOfTheChosenTemperature) {
    const std::string path = writeExperiment("e.txt");
    KelvoDia1Frame* frame = openWindow(path);
    wxTEST_DIALOG(sendMenu(frame, ID_EXPORT_LABELS_DIAGRAM), ExpectMessage("Please choose some temperature"));
    chooseTemperature(frame, 0);
    FileDialogSeen seen;
    wxTEST_DIALOG(sendMenu(frame, ID_EXPORT_LABELS_DIAGRAM), ExpectFileDialog(m_dir.path + "/out.csv", &seen));
    EXPECT_EQ(seen.filename, "e_labels_T0.050000.csv");
    EXPECT_TRUE(seen.style & wxFD_OVERWRITE_PROMPT);
    // mins is 15, larger than every cluster of these four points.
    EXPECT_EQ(readFile(m_dir.path + "/out.csv"), "point,cluster\n1,0\n2,0\n3,0\n4,0\n");
    EXPECT_EQ(readFile(m_dir.path + "/out.csv"), cliLabels("'" + path + "' 0.050000"));
    // Cancelling the file selector writes nothing.
    chooseTemperature(frame, 1);
    PXC_EXPECT_NO_DIALOG(wxTEST_DIALOG(sendMenu(frame, ID_EXPORT_LABELS_DIAGRAM), ExpectFileDialog("")));
    EXPECT_FALSE(wxFileExists(m_dir.path + "/e_labels_T0.100000.csv"));
}

TEST_F(ExportTest, DiagramReportsAnExperimentGoneSinceItOpened) {
    const std::string path = writeExperiment("e.txt");
    KelvoDia1Frame* frame = openWindow(path);
    chooseTemperature(frame, 2);
    std::remove(path.c_str());
    wxTEST_DIALOG(sendMenu(frame, ID_EXPORT_LABELS_DIAGRAM), ExpectFileDialog(m_dir.path + "/out.csv"),
                  ExpectMessage("cannot open '" + path + "': No such file or directory"));
    EXPECT_FALSE(wxFileExists(m_dir.path + "/out.csv"));
}

// The file dialog asks before replacing a file, but the experiment is never the target.
TEST_F(ExportTest, NeverOverTheExperiment) {
    const std::string path = writeExperiment("e.txt");
    const std::string before = readFile(path);
    KelvoDia1Frame* frame = openWindow(path);
    chooseTemperature(frame, 0);
    wxTEST_DIALOG(sendMenu(frame, ID_EXPORT_LABELS_DIAGRAM), ExpectFileDialog(path),
                  ExpectMessage(path + " is the experiment file itself; choose another file"));
    EXPECT_EQ(readFile(path), before);
}

TEST_F(ExportTest, TreeWritesTheLeafOfEveryPoint) {
    const std::string path = writeExperiment("sc.txt", std::string(tree_fixture::kHead) + tree_fixture::kThreeLevels);
    auto* frame = new KelvoDia2Frame(nullptr, path);
    frame->Show();
    wxYield();
    FileDialogSeen seen;
    wxTEST_DIALOG(sendMenu(frame, ID_EXPORT_LABELS_TREE), ExpectFileDialog(m_dir.path + "/leaves.csv", &seen));
    EXPECT_EQ(seen.filename, "sc_labels.csv");
    EXPECT_EQ(readFile(m_dir.path + "/leaves.csv"),
              "point,cluster\n1,111\n2,111\n3,112\n4,112\n5,12\n6,12\n7,21\n8,21\n9,221\n10,221\n11,222\n12,222\n");
    EXPECT_EQ(readFile(m_dir.path + "/leaves.csv"), cliLabels("'" + path + "'"));
}

TEST_F(ExportTest, TreeRefusesAnIncompleteTree) {
    const std::string path = writeExperiment(
        "sc.txt", std::string(tree_fixture::kHead) + "0: Size=4, T_ferro=0, T_cl=0.1\n1: Size=2, T_ferro=0.1, s_T=0.5\n1, 2, \n");
    // The window itself says at once that the tree is incomplete.
    KelvoDia2Frame* frame = nullptr;
    wxTEST_DIALOG(frame = new KelvoDia2Frame(nullptr, path),
                  ExpectMessageStarting("The clustering tree cannot be shown whole:"));
    frame->Show();
    wxYield();
    wxTEST_DIALOG(sendMenu(frame, ID_EXPORT_LABELS_TREE), ExpectFileDialog(m_dir.path + "/leaves.csv"),
                  ExpectMessage(path + ": node 0 has only one child: the tree is incomplete"));
    EXPECT_FALSE(wxFileExists(m_dir.path + "/leaves.csv"));
}

}  // namespace
}  // namespace diagram_fixture
