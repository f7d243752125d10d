#pragma once
// The clustering tree window: the tree of a sequential run drawn as boxes joined by
// lines, in a scrolling panel, with printing on one page and a print preview.
#include <memory>
#include <string>

#include <wx/cmndata.h>
#include <wx/frame.h>
#include <wx/print.h>
#include <wx/scrolwin.h>

#include "files/TreeModel.h"
#include "gui/WindowPrinting.h"

class KelvoDia2Panel;

// Print settings shared by all tree windows: A4 paper and 15 mm margins, reset each
// time a tree window opens; a printer chosen in one window serves the others until then.
wxPrintData& TreePrintData();
wxPageSetupDialogData& TreePageSetupData();
void ResetTreePrintSettings();

class KelvoDia2Frame : public wxFrame {
public:
    enum {
        ID_QUIT = 200,
        ID_PRINT_PREVIEW = 202,
        ID_PRINT = 203,
    };

    KelvoDia2Frame();  // creates no window (dynamic creation)
    KelvoDia2Frame(wxFrame* parent_scrWindow, const std::string& resultpath_sc);

    void OnPrintPreview(wxCommandEvent& event);
    void OnPrint(wxCommandEvent& event);
    void OnQuit(wxCommandEvent& event);

    KelvoDia2Panel* treeWindow() const { return m_treeWindow; }
    const std::string& experimentPath() const { return m_pathExperiment_sc; }

private:
    void BuildPrinting();

    KelvoDia2Panel* m_treeWindow = nullptr;
    std::string m_pathExperiment_sc;
    std::unique_ptr<WindowPrinting> m_printing;

    wxDECLARE_DYNAMIC_CLASS(KelvoDia2Frame);
    wxDECLARE_EVENT_TABLE();
};

class KelvoDia2Panel : public wxScrolledWindow {
public:
    using Tree = pxc::TreeModel;

    KelvoDia2Panel(wxFrame* parent, const std::string& pathExperiment);

    // The whole drawing, in this order, on the screen or a printer.
    void PrepareDrawTree(wxDC& dc);
    void DrawBackground(wxDC& dc);
    void DrawTitel(wxDC& dc);
    void DrawTree(wxDC& dc);
    void DrawTreeNode(wxDC& dc, int NodeNr);
    void DrawTreeConnection(wxDC& dc, int NodeNr);
    // All four steps above.
    void DrawAll(wxDC& dc);

    // Size of everything drawn: the tree with its margins, and the title lines.
    wxSize DrawingSize() const;

    const pxc::TreeModel& tree() const { return m_tree; }
    const std::string& path() const { return m_path; }
    int backgroundBreite() const { return m_BackgroundBreite; }
    int backgroundHoehe() const { return m_BackgroundHoehe; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    void DefineTreeSize();

    std::string m_path;
    pxc::TreeModel m_tree;
    int m_BackgroundBreite = 0;
    int m_BackgroundHoehe = 0;

    wxDECLARE_EVENT_TABLE();
};

class MyPrintout : public wxPrintout {
public:
    MyPrintout(KelvoDia2Panel* panel, const wxString& title = "My printout");

    bool OnBeginDocument(int startPage, int endPage) override;
    bool HasPage(int pageNum) override;
    bool OnPrintPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override;

    // Scales the tree drawing to fit inside the page margins and draws it.
    void DrawPageOne();

private:
    KelvoDia2Panel* m_panel;
};
