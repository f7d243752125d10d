// The main window as it opens: controls, menus, toolbar, flags and layout, and the
// commands that belong to no experiment (about, help, change values, print).
#include <sys/stat.h>
#include <unistd.h>
#include <wx/stdpaths.h>
#include <wx/toolbar.h>

#include <vector>

#include "gui/OpenDocument.h"
#include "main_frame_helpers.h"
#include "pxc_config.h"

namespace {

using pxctest::ExpectMessage;
using pxctest::MainFrameTest;

// Each check reads the frame as the fixture made it; no command has been sent yet.
TEST_F(MainFrameTest, OpensWithNothingChosenAndTheOtherParametersLocked) {
    EXPECT_EQ(frame->GetTitle(), "PXC-Clustering Tool ");
    EXPECT_FALSE(item(ID_RESULTS_SPMC));
    EXPECT_FALSE(item(ID_RESULTS_SC));
    EXPECT_FALSE(frame->m_RadioButton_SPMC->GetValue());
    EXPECT_FALSE(frame->m_RadioButton_SC->GetValue());
    EXPECT_FALSE(frame->m_changeValue_box->GetValue());
    EXPECT_EQ(frame->m_Gauge->GetValue(), 0);
    EXPECT_EQ(frame->m_Gauge->GetRange(), 100);
    EXPECT_EQ(frame->m_Experiment_path->GetLabel(), "");
    // The expected text is one blank, not an empty string, so a path control that starts truly
    // empty fails here.
    EXPECT_EQ(frame->m_matrix_dialog->GetValue(), " ");
    EXPECT_EQ(frame->GetStatusBar()->GetFieldsCount(), 2);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Welcome to the PXC-Clustering Tool!");
    EXPECT_FALSE(frame->m_state.flags().m_Flag_LoadMatrix || frame->m_state.flags().m_Flag_SaveExperiment ||
                 frame->m_state.flags().m_Flag_CompleteCalculations || frame->m_state.flags().m_MatrixOK || frame->m_state.flags().m_MatrixChecked);
    EXPECT_EQ(frame->m_state.flags().m_ParameterAenderung, 0);
    EXPECT_EQ(frame->m_state.flags().m_NumberOfRows, 0);
    // The controls already hold their default texts, as the loop below checks, and filling them in
    // must not count as a modification.
    EXPECT_EQ(frame->CheckTextCtrlIsModified(), 0);

    const auto& table = pxc::parameterTable();
    // The order of ParamIndex matters: controls before P_stabmin start enabled, those from
    // P_stabmin on start locked. A parameter added on the wrong side of that index fails here, and
    // the streamed name tells which one.
    for (int p = 0; p < pxc::P_Count; ++p) {
        wxTextCtrl* text = frame->parameterControl(static_cast<pxc::ParamIndex>(p));
        EXPECT_EQ(text->GetValue(), table[p].defaultText) << table[p].name;
        EXPECT_EQ(text->IsEnabled(), p < pxc::P_stabmin) << table[p].name;
    }
    // The ids are written as plain numbers, so renumbering the controls shows up here even if
    // every named constant still agrees with itself.
    EXPECT_EQ(frame->m_knear_text->GetId(), 10);
    EXPECT_EQ(frame->m_toleranz_text->GetId(), 31);
    EXPECT_EQ(frame->m_mins_label->GetLabel(), "Minimal cluster detection size");
    EXPECT_EQ(frame->m_MCS_label->GetLabel(), "Number of Monte-Carlo steps (MC)");
}

TEST_F(MainFrameTest, MenusToolbarAndButtonsCarryTheirTextsAndIds) {
    wxMenuBar* bar = frame->GetMenuBar();
    // This is an ASSERT because the loop below reads labels 0 to 3 and needs all four menus to
    // exist.
    ASSERT_EQ(bar->GetMenuCount(), 4u);
    const char* const titles[] = {"&File", "&Model", "&Results", "&Help"};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(bar->GetMenuLabel(i), titles[i]);
    struct Item { int id; const char* text; const char* help; };
    // The part after the tab is the keyboard shortcut and an ampersand marks the mnemonic letter.
    // GetItemLabel returns both, so a changed shortcut fails just as a changed word does.
    const Item items[] = {
        {ID_NEW_EXPERIMENT, "New Experiment\tAlt-1", "Create new experiment"},
        {ID_SAVE_EXPERIMENT, "Save Experiment\tAlt-2", "Save current experiment"},
        {ID_OPEN_EXPERIMENT, "Open Experiment\tAlt-3", "Open experiment"},
        {wxID_EXIT, "Close\tAlt-X", "Quit this program"},
        {ID_START_ALGORITHM, "Start Algorithm\tAlt-4", "Start algorithm"},
        {ID_RESULTS_SPMC, "Results of SPMC\tAlt-5", "Show Results of SPMC"},
        {ID_RESULTS_SC, "Results of SC\tAlt-6", "Show Results of SC"},
        {ID_INFO, "&Info...\tAlt-7", "Show information"},
        {wxID_ABOUT, "&About...\tF1", "Show about dialog"},
    };
    for (const Item& it : items) {
        wxMenuItem* menuItem = bar->FindItem(it.id);
        // Stops before the null pointer would be dereferenced below; the streamed text names the
        // missing item.
        ASSERT_NE(menuItem, nullptr) << it.text;
        EXPECT_EQ(menuItem->GetItemLabel(), it.text);
        EXPECT_EQ(menuItem->GetHelp(), it.help);
        EXPECT_FALSE(menuItem->IsCheckable());
    }
    // The bar offers no print items, although the frame can still be sent these ids, as
    // PrintCommandsDoNothing does.
    EXPECT_EQ(bar->FindItem(ID_PRINT_EXPERIMENT), nullptr);
    EXPECT_EQ(bar->FindItem(ID_PRINT_PREVIEW), nullptr);

    wxToolBar* tools = frame->GetToolBar();
    ASSERT_EQ(tools, frame->m_Toolbar);
    struct Tool { int id; const char* label; const char* shortHelp; };
    for (const Tool& t : {Tool{wxID_NEW, "New", "New Experiment"}, Tool{wxID_SAVE, "Save", "Save Experiment"},
                          Tool{wxID_OPEN, "Open", "Open Experiment"}, Tool{wxID_HELP, "Help", "Help"}}) {
        const wxToolBarToolBase* tool = tools->FindById(t.id);
        ASSERT_NE(tool, nullptr) << t.label;
        EXPECT_EQ(tool->GetLabel(), t.label);
        EXPECT_EQ(tool->GetShortHelp(), t.shortHelp);
        EXPECT_EQ(tool->GetBitmap().GetSize(), wxSize(16, 15));
    }
    EXPECT_EQ(tools->FindById(wxID_PRINT), nullptr);
    // The method buttons are children of the toolbar, not of the frame's panels, so their room
    // depends on the toolbar's width.
    EXPECT_EQ(frame->m_RadioButton_SPMC->GetParent(), tools);
    // The trailing blanks belong to the label and are compared exactly.
    EXPECT_EQ(frame->m_RadioButton_SPMC->GetLabel(), "Superparamagnetic clustering     ");
    EXPECT_EQ(frame->m_RadioButton_SC->GetLabel(), "Sequential clustering");

    const std::vector<std::pair<wxButton*, const char*>> buttons = {
        {frame->m_matrix_button, "Load matrix"}, {frame->m_save_button, "Save"},
        {frame->m_start_button, "Start"}, {frame->m_results_button, "Results"},
        {frame->m_close_button, "Close"}};
    for (const auto& [button, label] : buttons) EXPECT_EQ(button->GetLabel(), label);
    EXPECT_EQ(frame->m_save_button->GetId(), 22);
    EXPECT_EQ(frame->m_close_button->GetId(), 25);
}

TEST_F(MainFrameTest, OpensAtTheSizeItsLayoutNeeds) {
    const wxSize min = frame->GetMinSize();
    // wxWidgets reports -1 for a minimum size that was not set, and the two comparisons below
    // would then pass for nearly any window. A positive width rules that out.
    EXPECT_GT(min.x, 0);
    EXPECT_GE(frame->GetSize().x, min.x);
    EXPECT_GE(frame->GetSize().y, min.y);
    // "Other Parameters" stands right of the two other groups, spanning both rows.
    const wxRect params = frame->m_params_panel->GetScreenRect();
    // Screen rectangles share one origin whatever the parent of each panel, so their edges can be
    // compared directly. As y grows downwards, a bottom edge smaller than another's top edge means
    // the first panel stands above the second.
    const wxRect matrix = frame->m_matrix_panel->GetScreenRect();
    const wxRect others = frame->m_otherparams_panel->GetScreenRect();
    EXPECT_LT(params.GetBottom(), matrix.GetTop());
    EXPECT_GT(others.GetLeft(), params.GetRight());
    // Ending lower than the upper left group shows that this panel reaches into the second row.
    EXPECT_GT(others.GetBottom(), params.GetBottom());
    // Both method buttons fit on the toolbar.
    EXPECT_LE(frame->m_RadioButton_SC->GetScreenRect().GetRight(), frame->GetScreenRect().GetRight());
    // A hidden control still has a rectangle, so the position check alone would not prove that the
    // button can be seen.
    EXPECT_TRUE(frame->m_RadioButton_SC->IsShown());
}

TEST_F(MainFrameTest, ChangeValuesUnlocksAndLocksTheNineOtherParameters) {
    // SetValue changes the box without sending an event, so the command has to be sent by hand
    // after it. The handler then finds the box in its new state.
    frame->m_changeValue_box->SetValue(true);
    command(ID_CHANGE_VALUES, wxEVT_CHECKBOX);
    for (int p = pxc::P_stabmin; p < pxc::P_Count; ++p)
        EXPECT_TRUE(frame->parameterControl(static_cast<pxc::ParamIndex>(p))->IsEnabled());
    // Typed while unlocked, so the checks below can show that locking disables the control but
    // keeps its text instead of putting the default back.
    frame->m_Q_text->ChangeValue("3");
    frame->m_changeValue_box->SetValue(false);
    command(ID_CHANGE_VALUES, wxEVT_CHECKBOX);
    EXPECT_FALSE(frame->m_Q_text->IsEnabled());
    EXPECT_EQ(frame->m_Q_text->GetValue(), "3");
    // The parameters before P_stabmin take no part in the locking and stay editable.
    EXPECT_TRUE(frame->m_knear_text->IsEnabled());
}

TEST_F(MainFrameTest, PrintCommandsDoNothing) {
    // No dialog may appear: wxTEST_DIALOG fails on any unexpected modal dialog.
    for (int id : {int(ID_PRINT_EXPERIMENT), int(ID_PRINT_PREVIEW), int(wxID_PRINT), int(wxID_PREVIEW)})
        PXC_EXPECT_NO_DIALOG(command(id));
}

TEST_F(MainFrameTest, AboutShowsItsTwoLines) {
    // PXC_VERSION is joined to its neighbours as adjacent literals, so it must expand to a string
    // literal.
    wxTEST_DIALOG(command(wxID_ABOUT),
                  ExpectMessage("This is a PXC-Clustering Application.\n"
                                "Superparamagnetic and sequential clustering of distance "
                                "matrices, version " PXC_VERSION "."));
}

TEST_F(MainFrameTest, HelpFromMenuAndToolOpensHelpPdfBesideTheProgram) {
    std::vector<std::vector<std::string>> started;
    // Records each command line instead of starting a viewer. The lambda holds a reference to the
    // local vector, so it must not outlive this test.
    SetDocumentStarter([&](const std::vector<std::string>& argv) {
        started.push_back(argv);
        return true;
    });
    const char* const text = "Further information and a tutorial can be found in the file 'help.pdf'";
    wxTEST_DIALOG(command(ID_INFO), ExpectMessage(text));
    wxTEST_DIALOG(command(wxID_HELP), ExpectMessage(text));
    // Takes the recorder out before the vector it refers to is destroyed; a later test that opened
    // a document would otherwise write through a dangling reference.
    SetDocumentStarter({});
    // The expected path comes from the running test program itself: for /build/gui_tests it would
    // be /build/help.pdf.
    const wxString exe = wxStandardPaths::Get().GetExecutablePath();
    const std::string expected = (exe.BeforeLast('/') + "/help.pdf").utf8_string();
    // One start for each of the two commands; being an ASSERT, it also protects the index below.
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", expected}));
}

TEST(HelpDocument, PathKeepsBlanksAndEveryComponent) {
    EXPECT_EQ(HelpDocumentPath("/opt/my tools/bin/pxc-gui", '/'), "/opt/my tools/bin/help.pdf");
    // With a backslash as separator the result is still written with forward slashes, while the
    // drive and the blank in the directory name are kept.
    EXPECT_EQ(HelpDocumentPath("C:\\Program Files\\pxc\\pxc-gui.exe", '\\'),
              "C:/Program Files/pxc/help.pdf");
    // Builds /d0/d1 and so on up to /d39, 150 characters in all; only the last component may be
    // replaced, however deep the path is.
    wxString deep;
    for (int i = 0; i < 40; ++i) deep += wxString::Format("/d%d", i);
    EXPECT_EQ(HelpDocumentPath(deep + "/pxc-gui", '/'), deep + "/help.pdf");
}

TEST(OpenDocumentCommand, PassesThePathAsOneAbsoluteArgument) {
    // Comparing the whole vector proves that the blank and the shell characters neither split the
    // path nor add quoting.
    EXPECT_EQ(DocumentViewerCommand("/a b/$(x); c.pdf"),
              (std::vector<std::string>{"xdg-open", "/a b/$(x); c.pdf"}));
    // A leading dash would look like an option to the viewer. With the working directory in front,
    // the argument begins with a slash.
    const auto relative = DocumentViewerCommand("-x.pdf");
    EXPECT_EQ(relative[1], wxGetCwd().utf8_string() + "/-x.pdf");
}

TEST(OpenDocumentCommand, StartsTheViewerWithoutAShell) {
    // A stand-in viewer on PATH records the argument it was given.
    pxctest::ScratchDir dir;
    const std::string record = dir.path + "/args.txt";
    // The script writes its argument count, a bar and its first argument, so a single argument X
    // is recorded as 1|X.
    const std::string viewer = dir.write("xdg-open", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + record + "'\n");
    // Without the execute permission the script could not be run as a program found on PATH.
    chmod(viewer.c_str(), 0755);
    // getenv may return null, from which no std::string can be built, and its result may not
    // survive the setenv below, hence the copy.
    const char* oldPath = getenv("PATH");
    const std::string savedPath = oldPath ? oldPath : "";
    setenv("PATH", (dir.path + ":" + savedPath).c_str(), 1);
    // If a shell ever read this name, it would split it at the blank and semicolon and run touch,
    // leaving the file that the last check looks for.
    const std::string document = dir.path + "/a b; $(touch " + dir.path + "/owned).pdf";
    EXPECT_TRUE(OpenDocument(document));
    // The viewer runs on its own; the wait ends as soon as it has written its record.
    for (int i = 0; i < 6000 && pxctest::readFile(record).empty(); ++i) wxMilliSleep(10);
    // Put back only after the wait, which lasts at most 6000 times 10 ms, or 60 seconds.
    setenv("PATH", savedPath.c_str(), 1);
    EXPECT_EQ(pxctest::readFile(record), "1|" + document);
    // access returns -1 for a file that does not exist, so the command inside the name was not
    // run.
    EXPECT_EQ(access((dir.path + "/owned").c_str(), F_OK), -1);
}

TEST_F(MainFrameTest, QuitFromMenuAndButtonClosesTheWindow) {
    for (int i = 0; i < 2; ++i) {
        MyFrame* other = new MyFrame("x");
        // The first pass sends the menu event, the second the button event, each with its own id.
        wxCommandEvent event(i ? wxEVT_BUTTON : wxEVT_MENU, i ? ID_CLOSE_BUTTON : int(wxID_EXIT));
        other->ProcessWindowEvent(event);
        // wxWidgets does not delete a closed top-level window at once but puts it on a pending
        // list until idle time, so either sign of closing is accepted.
        EXPECT_TRUE(wxPendingDelete.Member(other) || !other->IsShown());
        // Removes only the list entry, not the frame. Otherwise the list would keep a pointer to
        // the frame deleted on the next line.
        if (wxPendingDelete.Member(other)) wxPendingDelete.DeleteObject(other);
        delete other;
    }
}

}  // namespace
