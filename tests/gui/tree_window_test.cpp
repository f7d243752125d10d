// The clustering tree window under a real display: the frame and its menu, the
// scrollable area, the drawing (box colours, lines, titles), the one-page printout
// and the messages of printing and preview.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/printdlg.h>
#include <wx/testing.h>
#include <wx/utils.h>

#include "files/tree_fixture.h"
#include "gui/KelvoDiagram2.h"
#include "gui/fake_page.h"
#include "gui/print_checks.h"
#include "support/scratch_dir.h"

namespace {

using Tree = pxc::TreeModel;

using tree_fixture::kHead;
const char* const kTree = tree_fixture::kThreeLevels;

// The process's own folder for its experiment files, removed when the process ends.
const pxc::testing::ScratchDir& scratch() {
    static const pxc::testing::ScratchDir dir;
    return dir;
}

std::string writeExperiment(const std::string& name, const std::string& records) {
    return scratch().write(name, std::string(kHead) + records);
}

// A message box with exactly this text and title, answered with OK.
class ExpectMessage : public wxExpectModalBase<wxMessageDialog, ExpectMessage> {
public:
    ExpectMessage(const wxString& text, const wxString& title) : m_text(text), m_title(title) {}

protected:
    int OnInvoked(wxMessageDialog* dlg) const override {
        EXPECT_EQ(dlg->GetMessage(), m_text);
        EXPECT_EQ(dlg->GetTitle(), m_title);
        return wxID_OK;
    }

private:
    wxString m_text;
    wxString m_title;
};

wxColour pixel(const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

bool anyDarkPixel(const wxImage& image, const wxRect& area) {
    for (int y = area.GetTop(); y <= area.GetBottom(); ++y)
        for (int x = area.GetLeft(); x <= area.GetRight(); ++x)
            if (image.GetRed(x, y) < 128 && image.GetGreen(x, y) < 128 && image.GetBlue(x, y) < 128)
                return true;
    return false;
}

wxImage render(KelvoDia2Panel* panel) {
    wxBitmap bitmap(panel->DrawingSize());
    wxMemoryDC dc(bitmap);
    panel->DrawAll(dc);
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

// The box of a row: its left edge and top as drawn.
wxPoint boxTopLeft(const Tree& tree, int row) {
    return wxPoint(tree.posX(row) + Tree::TREE_OFFSET_X,
                   tree.level(row) * Tree::LEVEL_HEIGHT + Tree::TREE_OFFSET_Y);
}

const wxColour kLeafBlue(188, 207, 230);
const wxColour kInnerGrey(215, 215, 215);

class TreeWindow : public testing::Test {
protected:
    void SetUp() override {
        m_path = writeExperiment("tree_window_exp.txt", kTree);
        m_frame = new KelvoDia2Frame(nullptr, m_path);
        m_frame->Show();
        wxYield();
    }
    void TearDown() override {
        m_frame->Destroy();
        wxYield();
        std::remove(m_path.c_str());
    }

    std::string m_path;
    KelvoDia2Frame* m_frame = nullptr;
};

}  // namespace

TEST_F(TreeWindow, FrameMenuAndPanel) {
    EXPECT_EQ(m_frame->GetTitle(), "Clustering tree");
    EXPECT_EQ(m_frame->GetName(), "frame");
    EXPECT_EQ(m_frame->GetParent(), nullptr);
    EXPECT_EQ(m_frame->experimentPath(), m_path);
    wxMenuBar* bar = m_frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetMenuLabel(0), "&File");
    const struct {
        int id;
        const char* label;
    } items[] = {{202, "Print Pre&view..."}, {203, "&Print..."}, {200, "E&xit\tAlt-X"}};
    for (const auto& item : items) {
        ASSERT_NE(bar->FindItem(item.id), nullptr) << item.id;
        EXPECT_EQ(bar->FindItem(item.id)->GetItemLabel(), item.label);
    }
    KelvoDia2Panel* panel = m_frame->treeWindow();
    EXPECT_EQ(panel->GetName(), "Tree Window");
    EXPECT_EQ(panel->GetParent(), m_frame);
    EXPECT_EQ(panel->tree().rowCount(), 11);
    EXPECT_EQ(panel->tree().m_TreeBreite, 780);
    EXPECT_EQ(panel->tree().m_TreeHoehe, 490);
}

// The whole tree can be scrolled into view, also after the window is resized.
TEST_F(TreeWindow, ScrollableAreaCoversTheTree) {
    KelvoDia2Panel* panel = m_frame->treeWindow();
    int unitX = 0, unitY = 0;
    panel->GetScrollPixelsPerUnit(&unitX, &unitY);
    EXPECT_EQ(unitX, 10);
    EXPECT_EQ(unitY, 10);
    for (const wxSize frameSize : {wxSize(500, 500), wxSize(300, 250), wxSize(700, 600)}) {
        m_frame->SetSize(frameSize);
        wxYield();
        const wxSize area = panel->GetVirtualSize();
        EXPECT_GE(area.GetWidth(), 780 + 60) << frameSize.GetWidth();
        EXPECT_GE(area.GetHeight(), 490 + 160) << frameSize.GetWidth();
    }
    panel->Scroll(1000, 1000);
    int viewX = 0, viewY = 0;
    panel->GetViewStart(&viewX, &viewY);
    const wxSize client = panel->GetClientSize();
    EXPECT_GE(viewX * 10 + client.GetWidth(), 780 + 60);
    EXPECT_GE(viewY * 10 + client.GetHeight(), 490 + 160);
}

// Scroll-bar events still move the view (the panel redraws as well).
TEST_F(TreeWindow, ScrollEventsMoveTheView) {
    KelvoDia2Panel* panel = m_frame->treeWindow();
    panel->Scroll(0, 0);
    const struct {
        wxEventType type;
        int orientation;
        wxPoint expected;  // view start afterwards, in scroll units
    } steps[] = {
        {wxEVT_SCROLLWIN_LINEDOWN, wxVERTICAL, {0, 1}},
        {wxEVT_SCROLLWIN_LINEDOWN, wxHORIZONTAL, {1, 1}},
        {wxEVT_SCROLLWIN_LINEUP, wxVERTICAL, {1, 0}},
    };
    for (const auto& step : steps) {
        wxScrollWinEvent event(step.type, 0, step.orientation);
        event.SetEventObject(panel);
        panel->ProcessWindowEvent(event);
        EXPECT_EQ(panel->GetViewStart(), step.expected);
    }
}

TEST_F(TreeWindow, DrawsBoxesLinesAndTitles) {
    KelvoDia2Panel* panel = m_frame->treeWindow();
    const Tree& tree = panel->tree();
    const wxImage image = render(panel);
    EXPECT_EQ(panel->backgroundBreite(), 840);
    EXPECT_EQ(panel->backgroundHoehe(), 650);

    for (int row = 0; row < tree.rowCount(); ++row) {
        const wxPoint box = boxTopLeft(tree, row);
        // Right of the text lines the box shows its fill; its outline is black.
        EXPECT_EQ(pixel(image, box.x + 130, box.y + 40), tree.isLeaf(row) ? kLeafBlue : kInnerGrey)
            << tree.text(row, Tree::Label_Col);
        EXPECT_TRUE(anyDarkPixel(image, wxRect(box.x + 130, box.y, 1, 1)));
        EXPECT_TRUE(anyDarkPixel(image, wxRect(box.x, box.y + 40, 1, 1)));
        // The node number near the top centre, the size on the second line.
        EXPECT_TRUE(anyDarkPixel(image, wxRect(box.x + 55, box.y + 5, 30, 14)));
        EXPECT_TRUE(anyDarkPixel(image, wxRect(box.x + 10, box.y + 25, 40, 14)));
    }
    // An even-numbered leaf has no fourth line; an odd-numbered one has its s_T there.
    const wxPoint leaf12 = boxTopLeft(tree, 5);
    EXPECT_FALSE(anyDarkPixel(image, wxRect(leaf12.x + 5, leaf12.y + 65, 100, 14)));
    const wxPoint leaf111 = boxTopLeft(tree, 3);
    EXPECT_TRUE(anyDarkPixel(image, wxRect(leaf111.x + 10, leaf111.y + 65, 60, 14)));

    // Lines join the bottom centre of a parent to the top centre of its children: the
    // line from the root (x 320) to node 1 (x 160) passes (290, 190).
    EXPECT_TRUE(anyDarkPixel(image, wxRect(100 + 240 - 1, 80 + 85 + 25 - 1, 3, 3)));
    // Leaves have nothing below them.
    const wxPoint leaf2 = boxTopLeft(tree, 7);
    EXPECT_EQ(pixel(image, leaf2.x + 70, leaf2.y + 85 + 20), *wxWHITE);

    // Title lines at the top left, white beside the tree.
    EXPECT_TRUE(anyDarkPixel(image, wxRect(30, 10, 150, 20)));
    EXPECT_TRUE(anyDarkPixel(image, wxRect(30, 40, 150, 16)));
    EXPECT_EQ(pixel(image, 5, 5), *wxWHITE);
    EXPECT_EQ(pixel(image, 835, 645), *wxWHITE);
}

TEST(TreeWindowFile, UnreadableFileGivesEmptyTreeAndMessage) {
    const std::string path = scratch().file("tree_window_missing.txt");
    KelvoDia2Frame* frame = nullptr;
    wxTEST_DIALOG(frame = new KelvoDia2Frame(nullptr, path),
                  ExpectMessage("File is not opened", "Message"));
    KelvoDia2Panel* panel = frame->treeWindow();
    EXPECT_EQ(panel->tree().m_NrInTreeArray, -1);
    const wxImage image = render(panel);
    EXPECT_EQ(panel->backgroundBreite(), 200);
    EXPECT_EQ(panel->backgroundHoehe(), 245);
    EXPECT_TRUE(anyDarkPixel(image, wxRect(30, 10, 150, 20)));
    // Nothing where the root box would be.
    EXPECT_FALSE(anyDarkPixel(image, wxRect(30, 80, 140, 85)));
    frame->Destroy();
    wxYield();
}

// A run that stopped inside the tree: the window says so and shows what there is.
TEST(TreeWindowFile, IncompleteTreeIsReported) {
    const std::string path = scratch().write(
        "tree_window_cut.txt",
        std::string(tree_fixture::kHead) + "0: Size=6, T_ferro=0.05, T_cl=0.04\n1: Size=3, T_ferro=0.03, s_T=0.1\n1, 2, 5, \n");
    KelvoDia2Frame* frame = nullptr;
    wxTEST_DIALOG(frame = new KelvoDia2Frame(nullptr, path),
                  ExpectMessage("The clustering tree cannot be shown whole:\nthe tree is incomplete (the run did "
                                "not finish): node 0 has no records of both its children",
                                "Message"));
    EXPECT_EQ(frame->treeWindow()->tree().rowCount(), 2);
    frame->Destroy();
    wxYield();
    std::remove(path.c_str());
}

TEST_F(TreeWindow, PrintoutHasOnePageWithTheWholeTree) {
    KelvoDia2Panel* panel = m_frame->treeWindow();
    MyPrintout printout(panel);
    EXPECT_EQ(printout.GetTitle(), "My printout");
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    printout.GetPageInfo(&minPage, &maxPage, &from, &to);
    EXPECT_EQ(minPage, 1);
    EXPECT_EQ(maxPage, 1);
    EXPECT_EQ(from, 1);
    EXPECT_EQ(to, 1);
    EXPECT_TRUE(printout.HasPage(1));
    EXPECT_FALSE(printout.HasPage(0));
    EXPECT_FALSE(printout.HasPage(2));
    EXPECT_FALSE(printout.OnPrintPage(1));  // no device context

    // The scaled drawing: every box inside the page margins (15 mm = 42 pixels).
    {
        FakePage page;
        page.attach(printout);
        printout.DrawPageOne();
        const Tree& tree = panel->tree();
        const int margin = 15 * 72 * 10 / 254;
        const wxSize area = panel->GetVirtualSize();
        EXPECT_LE(page.dc.LogicalToDeviceX(area.GetWidth()), FakePage::kWidth - margin + 1);
        EXPECT_LE(page.dc.LogicalToDeviceY(area.GetHeight()), FakePage::kHeight - margin + 1);
        EXPECT_NEAR(page.dc.LogicalToDeviceX(0), margin, 1);
        EXPECT_NEAR(page.dc.LogicalToDeviceY(0), margin, 1);
        std::vector<wxPoint> centres;
        for (int row = 0; row < tree.rowCount(); ++row) {
            const wxPoint box = boxTopLeft(tree, row);
            centres.emplace_back(page.dc.LogicalToDeviceX(box.x + 130),
                                 page.dc.LogicalToDeviceY(box.y + 42));
        }
        const wxImage image = page.image();
        for (int row = 0; row < tree.rowCount(); ++row) {
            ASSERT_TRUE(wxRect(image.GetSize()).Contains(centres[row])) << row;
            const wxColour c = pixel(image, centres[row].x, centres[row].y);
            EXPECT_EQ(c, tree.isLeaf(row) ? kLeafBlue : kInnerGrey) << row;
        }
    }
    // The printed page carries "Page 1" in its top-left corner, above the drawing.
    {
        FakePage page;
        page.attach(printout);
        EXPECT_TRUE(printout.OnPrintPage(1));
        const wxImage image = page.image();
        EXPECT_TRUE(anyDarkPixel(image, wxRect(0, 0, 40, 14)));
    }
}

TEST_F(TreeWindow, ExitClosesTheWindow) {
    wxCommandEvent exitCommand(wxEVT_MENU, KelvoDia2Frame::ID_QUIT);
    m_frame->ProcessWindowEvent(exitCommand);
    EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(m_frame));
    // TearDown's Destroy is harmless on a window already scheduled for deletion.
}

namespace {

void sendMenu(wxFrame* frame, int id) {
    wxCommandEvent command(wxEVT_MENU, id);
    frame->ProcessWindowEvent(command);
}

}  // namespace

TEST_F(TreeWindow, PrintMessages) {
    wxTEST_DIALOG(sendMenu(m_frame, KelvoDia2Frame::ID_PRINT),
                  ExpectPrintDialog(wxID_CANCEL, wxLANDSCAPE),
                  ExpectMessage("You canceled printing", "Printing"));
    EXPECT_EQ(TreePrintData().GetOrientation(), wxPORTRAIT);
    // The dialog failing stands for a printer that does not work.
    wxTEST_DIALOG(sendMenu(m_frame, KelvoDia2Frame::ID_PRINT), ExpectPrintDialog(wxID_NO),
                  ExpectMessage("There was a problem printing.\nPerhaps your current printer is "
                                "not set correctly?",
                                "Printing"));
    EXPECT_EQ(TreePrintData().GetOrientation(), wxPORTRAIT);
}

// A printer choice is kept for the open tree windows until the next one opens.
TEST_F(TreeWindow, ConfirmedPrintSettingsAreSharedUntilANewWindowOpens) {
    EXPECT_EQ(TreePrintData().GetPaperId(), wxPAPER_A4);
    EXPECT_EQ(TreePageSetupData().GetMarginTopLeft(), wxPoint(15, 15));
    EXPECT_EQ(TreePageSetupData().GetMarginBottomRight(), wxPoint(15, 15));
    wxTEST_DIALOG(sendMenu(m_frame, KelvoDia2Frame::ID_PRINT),
                  ExpectPrintDialog(wxID_OK, wxLANDSCAPE));
    EXPECT_EQ(TreePrintData().GetOrientation(), wxLANDSCAPE);

    auto* second = new KelvoDia2Frame(nullptr, m_path);
    EXPECT_EQ(TreePrintData().GetOrientation(), wxPORTRAIT);
    EXPECT_EQ(TreePrintData().GetPaperId(), wxPAPER_A4);
    second->Destroy();
    wxYield();
}

TEST_F(TreeWindow, PreviewOpensItsOwnFrame) {
    sendMenu(m_frame, KelvoDia2Frame::ID_PRINT_PREVIEW);
    ExpectPreviewFrame("Tree Print Preview", m_frame);
}

