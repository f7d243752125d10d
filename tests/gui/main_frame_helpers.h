#pragma once
// Support for the main-window tests: a fresh MyFrame per test, expectations for the
// message boxes (with their texts) and the file dialogs, and temporary files.
#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/msgdlg.h>

// Dialog expectations that fail report a test failure; an unexpected dialog is
// answered with Cancel instead of being shown (nobody would close it).
#define wxTEST_DIALOG_HOOK_CLASS pxctest::TestDialogHook
#include <wx/testing.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gui/RunControl.h"
#include "gui/kelvo-app.h"
#include "support/scratch_dir.h"

// Readable wxString values in test failures.
inline void PrintTo(const wxString& s, std::ostream* os) { *os << '"' << s.utf8_string() << '"'; }

namespace pxctest {

class TestDialogHook : public wxTestingModalHook {
public:
    TestDialogHook(const char* file, int line, const char* func) : wxTestingModalHook(file, line, func) {}

protected:
    int Enter(wxDialog* dlg) override {
        const int rc = wxTestingModalHook::Enter(dlg);
        return rc == wxID_NONE ? wxID_CANCEL : rc;
    }
    void ReportFailure(const wxString& msg) override { ADD_FAILURE() << msg.utf8_string(); }
};

// Runs `code` and fails if it shows any modal dialog.
#define PXC_EXPECT_NO_DIALOG(code)                                    \
    {                                                                 \
        pxctest::TestDialogHook wx_hook(__FILE__, __LINE__, "");      \
        code;                                                         \
        wx_hook.CheckUnmetExpectations();                             \
    }

// A message box of the main window with exactly this text, answered with OK.
class ExpectMessage : public wxExpectModalBase<wxMessageDialog, ExpectMessage> {
public:
    explicit ExpectMessage(const wxString& text) : m_text(text) {}

protected:
    int OnInvoked(wxMessageDialog* dlg) const override {
        EXPECT_EQ(dlg->GetMessage(), m_text);
        EXPECT_EQ(dlg->GetTitle(), "Message");
        return wxID_OK;
    }
    wxString GetDefaultDescription() const override { return "message box \"" + m_text + "\""; }

private:
    wxString m_text;
};

// A message box whose text begins with `start` and holds `part`, answered with OK.
class ExpectMessageStarting : public wxExpectModalBase<wxMessageDialog, ExpectMessageStarting> {
public:
    ExpectMessageStarting(const wxString& start, const wxString& part = wxString())
        : m_start(start), m_part(part) {}

protected:
    int OnInvoked(wxMessageDialog* dlg) const override {
        EXPECT_TRUE(dlg->GetMessage().StartsWith(m_start)) << dlg->GetMessage();
        EXPECT_NE(dlg->GetMessage().Find(m_part), wxNOT_FOUND) << dlg->GetMessage();
        EXPECT_EQ(dlg->GetTitle(), "Message");
        return wxID_OK;
    }
    wxString GetDefaultDescription() const override { return "message box \"" + m_start + "...\""; }

private:
    wxString m_start;
    wxString m_part;
};

// What a file dialog was shown with.
struct FileDialogSeen {
    wxString message, filename, wildcard;
    long style = 0;
};

// A file dialog answered with `path` (OK) or cancelled when `path` is empty.
class ExpectFileDialog : public wxExpectModalBase<wxFileDialog, ExpectFileDialog> {
public:
    explicit ExpectFileDialog(const wxString& path, FileDialogSeen* seen = nullptr)
        : m_path(path), m_seen(seen) {}

protected:
    int OnInvoked(wxFileDialog* dlg) const override {
        if (m_seen) {
            m_seen->message = dlg->GetMessage();
            m_seen->filename = dlg->GetFilename();
            m_seen->wildcard = dlg->GetWildcard();
            m_seen->style = dlg->GetWindowStyle();
        }
        if (m_path.empty()) return wxID_CANCEL;
        dlg->SetPath(m_path);
        // GTK's chooser takes the selection over asynchronously.
        for (int i = 0; i < 100 && dlg->GetPath() != m_path; ++i) {
            wxYield();
            wxMilliSleep(10);
        }
        EXPECT_EQ(dlg->GetPath(), m_path);
        return wxID_OK;
    }

private:
    wxString m_path;
    FileDialogSeen* m_seen;
};

// The tests' one scratch folder and file reader.
using pxc::testing::ScratchDir;
using pxc::testing::readFile;

// The top-level windows of type T that are open now, oldest first.
template <typename T>
std::vector<T*> openWindows() {
    std::vector<T*> found;
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* t = dynamic_cast<T*>(w)) found.push_back(t);
    return found;
}

// An n x n matrix of valid values, one row per line.
inline std::string squareMatrix(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) text += (j ? " " : "") + std::to_string(i == j ? 0 : i + j);
        text += "\n";
    }
    return text;
}

class MainFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new MyFrame("PXC-Clustering Tool ");
        frame->Show();
    }
    void TearDown() override { delete frame; }

    // Sends a command as the menu, a tool or a button would. A command that starts a
    // run returns once the run has ended, as a user waits for it; what the run shows
    // on the way (gauge hook, message boxes) happens inside the call.
    void command(int id, wxEventType type = wxEVT_MENU) {
        const bool wasRunning = frame->m_run->running();
        wxCommandEvent event(type, id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
        if (!wasRunning) waitForRunEnd();
    }
    // Lets the window handle what the run's worker thread reports until it ended.
    void waitForRunEnd() {
        while (frame->m_run->running()) {
            wxTheApp->ProcessPendingEvents();
            wxMilliSleep(1);
        }
    }
    void click(int id) { command(id, wxEVT_BUTTON); }

    // "Load matrix" answered with `path`.
    void loadMatrix(const std::string& path) {
        wxTEST_DIALOG(click(ID_LOAD_MATRIX), ExpectFileDialog(path));
    }

    bool item(int id) const { return frame->m_resultsMenu->IsEnabled(id); }

    MyFrame* frame = nullptr;
};

}  // namespace pxctest
