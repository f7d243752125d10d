/*
 * Draws a clustering tree as filled boxes joined by lines, on the screen and on one printed page.
 * The frame resets the shared print settings, creates the panel and sizes the scroll area from the
 * panel's DrawingSize(); the panel's constructor has by then loaded the tree and placed its nodes.
 * Painting and printing both go through DrawAll() and differ in how the device context is
 * prepared: OnPaint() shifts it by the scroll position, MyPrintout scales it to the page margins.
 */
#include "gui/KelvoDiagram2.h"

#include <algorithm>

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include "gui/FileText.h"
#include "gui/LabelsExport.h"
#include "gui/ResultWindowPlace.h"
#include "gui/TreeKey.h"
#include "gui/MapOfPoints.h"
#include "gui/WindowPrinting.h"

namespace {

using Tree = pxc::TreeModel;

// DrawTreeNode() centres node numbers by a fixed pixel estimate per character, so another size
// here shifts them off centre.
wxFont nodeFont() {
    return wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                  "Helvetica");
}
// DrawingSize() measures with the same fonts DrawTitel() draws with; they must stay the same or
// the reserved width is wrong.
wxFont titleFont() {
    return wxFont(16, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Arial");
}
wxFont pathFont() {
    return wxFont(12, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Arial");
}

const wxString kTitle = "PXC: Clustering Tree";
const wxString kPathCaption = "Experiment file: ";
// Both title lines are drawn before the tree, and the boxes of level 0 start at TREE_OFFSET_Y, so
// a line reaching below that can be painted over.
constexpr int kTitleX = 30;
constexpr int kTitleY = 10;
constexpr int kPathY = 40;

// Margins around the tree drawing: TREE_OFFSET_X and TREE_OFFSET_Y on both sides.
constexpr int kMarginWidth = 2 * Tree::TREE_OFFSET_X;
constexpr int kMarginHeight = 2 * Tree::TREE_OFFSET_Y;
constexpr int kPixelsPerScrollUnit = 10;

void showMessage(const wxString& text, const wxString& title) {
    wxMessageBox(text, title, wxOK | wxCENTRE, nullptr);
}

}  // namespace

// ---------------------------------------------------------------------------
// Shared print settings

wxPrintData& TreePrintData() {
    // Built on the first call; its address stays the same, so BuildPrinting() can hand out a
    // pointer to it.
    static wxPrintData data;
    return data;
}

wxPageSetupDialogData& TreePageSetupData() {
    static wxPageSetupDialogData data;
    return data;
}

void ResetTreePrintSettings() {
    wxPrintData& printData = TreePrintData();
    // Assigns into the shared object, so pointers held by tree windows already open stay valid,
    // and those windows get the reset too.
    printData = wxPrintData();
    printData.SetPaperId(wxPAPER_A4);
    wxPageSetupDialogData& pageSetup = TreePageSetupData();
    // The page setup takes its own copy of the print data, so the paper size has to be set before
    // this line.
    pageSetup = wxPageSetupDialogData(printData);
    pageSetup.SetMarginTopLeft(wxPoint(15, 15));
    pageSetup.SetMarginBottomRight(wxPoint(15, 15));
}

// ---------------------------------------------------------------------------
// KelvoDia2Frame

wxIMPLEMENT_DYNAMIC_CLASS(KelvoDia2Frame, wxFrame);

// The export entry is not listed here because AddExportLabelsItem() binds it at run time.
wxBEGIN_EVENT_TABLE(KelvoDia2Frame, wxFrame)
    EVT_MENU(KelvoDia2Frame::ID_PRINT_PREVIEW, KelvoDia2Frame::OnPrintPreview)
    EVT_MENU(KelvoDia2Frame::ID_PRINT, KelvoDia2Frame::OnPrint)
    EVT_MENU(KelvoDia2Frame::ID_QUIT, KelvoDia2Frame::OnQuit)
wxEND_EVENT_TABLE()

KelvoDia2Frame::KelvoDia2Frame() = default;

// The tree window is a top-level window of its own; the main frame is not its parent.
KelvoDia2Frame::KelvoDia2Frame(wxFrame* /*parent_scrWindow*/, const std::string& resultpath_sc)
    : wxFrame(nullptr, wxID_ANY, "Clustering tree", wxDefaultPosition, wxSize(500, 500),
              wxDEFAULT_FRAME_STYLE, "frame"),
      m_pathExperiment_sc(resultpath_sc) {
    ResetTreePrintSettings();

    // The menu bar takes over the menu and the frame takes over the menu bar, so neither is
    // deleted here.
    auto* fileMenu = new wxMenu;
    fileMenu->Append(ID_PRINT_PREVIEW, "Print Pre&view...", "");
    fileMenu->Append(ID_PRINT, "&Print...", "");
    fileMenu->AppendSeparator();
    fileMenu->Append(ID_QUIT, "E&xit\tAlt-X", "");
    // After the window's own entries, which keep their places.
    AddExportLabelsItem(this, fileMenu, ID_EXPORT_LABELS_TREE, [this](pxc::LabelsRequest& request) {
        // The other fields keep the defaults of a fresh LabelsRequest.
        request.experimentPath = m_pathExperiment_sc;
        return true;
    });
    auto* menuBar = new wxMenuBar;
    menuBar->Append(fileMenu, "&File");
    SetMenuBar(menuBar);
    ConnectMapOfPoints(*this);
    ShowExperimentName(this, m_pathExperiment_sc);
    AddTreeKey(this);

    m_treeWindow = new KelvoDia2Panel(this, m_pathExperiment_sc);
    // The scrollable area covers the whole drawing, however large the tree.
    m_treeWindow->SetScrollRate(kPixelsPerScrollUnit, kPixelsPerScrollUnit);
    // The size is in pixels: at 10 pixels per unit, a drawing of 1200 by 800 scrolls over 120 by
    // 80 units. DrawPageOne() reads it back to scale the print.
    m_treeWindow->SetVirtualSize(m_treeWindow->DrawingSize());
    m_treeWindow->Scroll(0, 0);
    BuildPrinting();
}

void KelvoDia2Frame::BuildPrinting() {
    // The tree windows share their printer settings, and a print that did not happen
    // is told.
    PrintSetup print;
    // Each call makes a new MyPrintout. The captured panel pointer stays valid because the panel,
    // a child window, outlives the frame's member m_printing.
    print.makePrintout = [panel = m_treeWindow](const wxString& title) { return new MyPrintout(panel, title); };
    print.titles = {"My printout", "My printout", "Tree Print Preview", "Previewing"};
    print.remembered = &TreePrintData();
    print.reportPrintOutcome = true;
    m_printing = std::make_unique<WindowPrinting>(this, std::move(print));
}

void KelvoDia2Frame::OnPrintPreview(wxCommandEvent&) {
    m_printing->Preview();
}

void KelvoDia2Frame::OnPrint(wxCommandEvent&) {
    m_printing->Print();
}

void KelvoDia2Frame::OnQuit(wxCommandEvent&) {
    // True forces the close, so a close handler cannot veto it.
    Close(true);
}

// ---------------------------------------------------------------------------
// KelvoDia2Panel

wxBEGIN_EVENT_TABLE(KelvoDia2Panel, wxScrolledWindow)
    EVT_PAINT(KelvoDia2Panel::OnPaint)
    EVT_SCROLLWIN(KelvoDia2Panel::OnScroll)
wxEND_EVENT_TABLE()

KelvoDia2Panel::KelvoDia2Panel(wxFrame* parent, const std::string& pathExperiment)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(400, 400),
                       wxHSCROLL | wxVSCROLL | wxFULL_REPAINT_ON_RESIZE, "Tree Window"),
      m_path(pathExperiment) {
    // A failed load is reported, but construction goes on and the window still opens.
    if (!m_tree.FillTreeArray(m_path)) showMessage("File is not opened", "Message");
    m_tree.FindChildren();
    if (!m_tree.problem().empty())
        showMessage("The clustering tree cannot be shown whole:\n" + fromFileText(m_tree.problem()), "Message");
    // The drawing methods read posX(), so the nodes must be placed before the first paint; the
    // panel does not place them again later.
    m_tree.DefinePosXNodes();
    DefineTreeSize();
    // No sizer: under automatic layout every resize would shrink the scrollable area
    // to the client size and hide the parts of a large tree.
}

void KelvoDia2Panel::DefineTreeSize() {
    m_tree.DefineTreeSize();
    SetSize(m_tree.m_TreeBreite + kMarginWidth, m_tree.m_TreeHoehe + kMarginHeight);
}

wxSize KelvoDia2Panel::DrawingSize() const {
    // The title lines can reach further right than a narrow tree.
    wxBitmap scratch(1, 1);
    // A memory DC needs a bitmap to work with; one pixel is enough because text is measured here
    // and not drawn.
    wxMemoryDC dc(scratch);
    dc.SetFont(titleFont());
    const int titleWidth = dc.GetTextExtent(kTitle).GetWidth();
    dc.SetFont(pathFont());
    const int pathWidth = dc.GetTextExtent(kPathCaption + fromFileText(m_path)).GetWidth();
    const int width = std::max(m_tree.m_TreeBreite + kMarginWidth,
                               kTitleX + std::max(titleWidth, pathWidth) + Tree::TREE_OFFSET_X);
    return wxSize(width, m_tree.m_TreeHoehe + kMarginHeight);
}

void KelvoDia2Panel::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    // Moves the origin by the scroll position, so DrawAll() can use drawing coordinates
    // throughout. Scrolled down 5 units, a box at y = 120 appears at y = 70.
    DoPrepareDC(dc);
    DrawAll(dc);
}

void KelvoDia2Panel::OnScroll(wxScrollWinEvent& event) {
    // The scrolled window moves the view itself; then the whole panel is redrawn.
    event.Skip();
    Refresh(true);
}

void KelvoDia2Panel::DrawAll(wxDC& dc) {
    // Clears the whole surface, so it must come first; the background rectangle would likewise
    // cover a title or tree drawn before it.
    PrepareDrawTree(dc);
    DrawBackground(dc);
    DrawTitel(dc);
    DrawTree(dc);
}

void KelvoDia2Panel::PrepareDrawTree(wxDC& dc) {
    // Keeps the box colour visible behind the text drawn on it.
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.SetFont(nodeFont());
}

void KelvoDia2Panel::DrawBackground(wxDC& dc) {
    m_BackgroundBreite = m_tree.m_TreeBreite + kMarginWidth;
    m_BackgroundHoehe = m_tree.m_TreeHoehe + kMarginHeight;
    // DrawTree() relies on the black pen from PrepareDrawTree(); if the white one stayed, outlines
    // and connecting lines would vanish.
    const wxPen oldPen = dc.GetPen();
    const wxBrush oldBrush = dc.GetBrush();
    dc.SetPen(wxPen(*wxWHITE, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(*wxWHITE, wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(0, 0, m_BackgroundBreite, m_BackgroundHoehe);
    dc.SetPen(oldPen);
    dc.SetBrush(oldBrush);
}

void KelvoDia2Panel::DrawTitel(wxDC& dc) {
    const wxFont oldFont = dc.GetFont();
    dc.SetFont(titleFont());
    dc.DrawText(kTitle, kTitleX, kTitleY);
    dc.SetFont(pathFont());
    dc.DrawText(kPathCaption + fromFileText(m_path), kTitleX, kPathY);
    // DrawTreeNode() sets no font itself and would otherwise write in the path font.
    dc.SetFont(oldFont);
}

void KelvoDia2Panel::DrawTree(wxDC& dc) {
    // m_NrInTreeArray is used as the last index, not a count: 2 draws nodes 0, 1 and 2, and -1
    // draws nothing.
    for (int i = 0; i <= m_tree.m_NrInTreeArray; ++i) {
        DrawTreeNode(dc, i);
        DrawTreeConnection(dc, i);
    }
}

void KelvoDia2Panel::DrawTreeNode(wxDC& dc, int NodeNr) {
    const int x = m_tree.posX(NodeNr);
    const int y0 = m_tree.level(NodeNr) * Tree::LEVEL_HEIGHT + Tree::TREE_OFFSET_Y;
    const wxBrush oldBrush = dc.GetBrush();
    const wxColour fill = m_tree.isLeaf(NodeNr) ? wxColour(188, 207, 230) : wxColour(215, 215, 215);
    dc.SetBrush(wxBrush(fill, wxBRUSHSTYLE_SOLID));
    const int left = x + Tree::TREE_OFFSET_X;
    dc.DrawRectangle(left, y0, Tree::NODE_WIDTH, Tree::NODE_HEIGHT);
    dc.SetBrush(oldBrush);

    // The node number is centred by an estimate of 6 pixels per character.
    const wxString label = fromFileText(m_tree.text(NodeNr, Tree::Label_Col));
    // Half of 6 pixels is 3 per character, so a label of three characters starts 9 pixels left of
    // the centre.
    dc.DrawText(label, left + Tree::NODE_PADDING_CENTER - 3 * static_cast<int>(label.length()),
                y0 + Tree::NODE_PADDING_TOP);
    const int textX = left + Tree::NODE_PADDING_LEFT;
    int textY = y0 + Tree::NODE_PADDING_TOP;
    for (const int col : {Tree::Size_Col, Tree::Tferro_Col, Tree::TclST_Col}) {
        // Stepping down before drawing leaves the first line to the node number; the three values
        // follow on lines two to four.
        textY += Tree::NODE_LINE_HEIGHT;
        dc.DrawText(fromFileText(m_tree.text(NodeNr, col)), textX, textY);
    }
}

void KelvoDia2Panel::DrawTreeConnection(wxDC& dc, int NodeNr) {
    const int centreOffset = Tree::TREE_OFFSET_X + Tree::NODE_PADDING_CENTER;
    const int boxBottom =
        m_tree.level(NodeNr) * Tree::LEVEL_HEIGHT + Tree::TREE_OFFSET_Y + Tree::NODE_HEIGHT;
    // Equals (level + 1) * LEVEL_HEIGHT + TREE_OFFSET_Y, the top of a box one level deeper, so the
    // line ends at the child's edge.
    const int childTop = boxBottom + Tree::LEVEL_HEIGHT - Tree::NODE_HEIGHT;
    for (const int child : {m_tree.leftChild(NodeNr), m_tree.rightChild(NodeNr)}) {
        // Zero or a negative number means no child here, so no line ever leads to node 0.
        if (child > 0)
            dc.DrawLine(m_tree.posX(NodeNr) + centreOffset, boxBottom,
                        m_tree.posX(child) + centreOffset, childTop);
    }
}

// ---------------------------------------------------------------------------
// MyPrintout

MyPrintout::MyPrintout(KelvoDia2Panel* panel, const wxString& title)
    : wxPrintout(title), m_panel(panel) {}

bool MyPrintout::OnBeginDocument(int startPage, int endPage) {
    // The base version starts the document on the printer DC, so an override has to call it and
    // pass on its result.
    return wxPrintout::OnBeginDocument(startPage, endPage);
}

bool MyPrintout::HasPage(int pageNum) {
    // Must agree with GetPageInfo(). OnPrintPage() draws the tree whatever the number, so a
    // further page would repeat it.
    return pageNum == 1;
}

void MyPrintout::GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) {
    *minPage = 1;
    *maxPage = 1;
    *selPageFrom = 1;
    *selPageTo = 1;
}

bool MyPrintout::OnPrintPage(int page) {
    wxDC* dc = GetDC();
    if (!dc) return false;
    DrawPageOne();
    // Replaces the scale DrawPageOne() set for the tree, so the page label's size does not depend
    // on the size of the tree. It has to stand between the two drawings.
    MapScreenSizeToPage();
    dc->DrawText(wxString::Format("Page %d", page), 0, 0);
    return true;
}

void MyPrintout::DrawPageOne() {
    // The whole scrollable area, which holds the whole drawing, fits the page margins.
    FitThisSizeToPageMargins(m_panel->GetVirtualSize(), TreePageSetupData());
    // No DoPrepareDC() here, so the window's scroll position does not move the print.
    m_panel->DrawAll(*GetDC());
}
