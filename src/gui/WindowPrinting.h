#pragma once
// Print, print preview and screenshot of a result window, done one way for every
// window: the window supplies what it draws (a printout of its picture, the plot whose
// picture a screenshot saves) and the few things its commands show in their own way
// (titles, whether the printer's settings are remembered, whether a failed print is
// reported, whether a screenshot asks before replacing a file).
#include <functional>
#include <string>

#include <wx/cmndata.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class mpWindow;
class wxPrintout;
class wxWindow;

// The titles a window's print and preview show.
struct PrintTitles {
    wxString previewPrintout;  // the two printouts of a preview
    wxString printPrintout;    // the printout of Print
    wxString previewFrame;
    wxString previewFailure = "Message";  // of the message shown when no preview can be made
};

// What a window prints and how its print and preview commands present themselves.
struct PrintSetup {
    // A new printout of the window's picture with the given title; the caller owns it.
    std::function<wxPrintout*(const wxString& title)> makePrintout;
    PrintTitles titles;
    // The settings each print and preview start from, unless `remembered` is given.
    wxPrintData startData;
    // Settings kept beyond one command (they may be shared by several windows): print
    // and preview start from them, and a confirmed print stores the printer's final
    // settings back. nullptr: every command starts from `startData` again.
    wxPrintData* remembered = nullptr;
    // Whether a cancelled or failed print is told in a message box.
    bool reportPrintOutcome = false;
};

// The print of a plot window: its picture as the plot library prints it, in landscape,
// with a line below naming the experiment's file (as the window's status bar does),
// each print starting afresh and its outcome not reported.
PrintSetup PlotPrintSetup(mpWindow* plot, const std::string& experimentPath);

// The screenshot command of a window that has one.
struct ScreenshotSetup {
    mpWindow* plot = nullptr;  // nullptr: the window has no screenshot
    // The picture's size, taken when the screenshot is saved.
    std::function<wxSize()> size;
    wxString wildcard;
    bool askBeforeReplacing = false;
    std::string experimentPath;  // never written over, nor any file it reads
};

class WindowPrinting {
public:
    // `owner` is the window the dialogs and the preview belong to; it outlives this.
    WindowPrinting(wxWindow* owner, PrintSetup print, ScreenshotSetup screenshot = {});

    // Opens a preview frame of the printout (a message instead when none can be made).
    void Preview();
    // Prints the printout after the print dialog.
    void Print();
    // Asks for the file and saves the plot's picture there.
    void SaveScreenshot();

    // Binds the menu commands `previewId`, `printId` and, unless it is wxID_NONE,
    // `screenshotId` of `window` to the three commands above.
    void BindCommands(wxWindow& window, int previewId, int printId, int screenshotId = wxID_NONE);

private:
    const wxPrintData& StartData() const;

    wxWindow* m_owner;
    PrintSetup m_print;
    ScreenshotSetup m_screenshot;
};
