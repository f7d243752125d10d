// The key to the clustering tree window: Help -> Key to the tree explains the grey and
// blue boxes and the entries Size, T_ferro, T_cl and s_T; the status bar says it short,
// beside the experiment's name.
#include "files/tree_fixture.h"
#include "gui/KelvoDiagram2.h"
#include "gui/TreeKey.h"
#include "main_frame_helpers.h"

namespace {

using pxctest::ExpectMessage;
using pxctest::ScratchDir;

TEST(TreeKey, HelpMenuAndStatusBarExplainTheBoxes) {
    ScratchDir dir;
    const std::string experiment = dir.write("tree.txt", std::string(tree_fixture::kHead) + tree_fixture::kThreeLevels);
    auto* tree = new KelvoDia2Frame(nullptr, experiment);
    tree->Show();
    EXPECT_EQ(tree->GetTitle(), "Clustering tree");
    wxMenuBar* bar = tree->GetMenuBar();
    EXPECT_EQ(bar->GetMenuLabel(bar->GetMenuCount() - 1), "&Help");
    EXPECT_NE(bar->FindItem(ID_TREE_KEY), nullptr);
    EXPECT_EQ(tree->GetStatusBar()->GetStatusText(0), "Experiment: tree.txt");
    EXPECT_EQ(tree->GetStatusBar()->GetStatusText(1), kTreeKeyShort);
    // Both shown whole: the window, opened at 500 pixels, grows for them.
    wxYield();
    for (int field = 0; field < 2; ++field) {
        wxRect rect;
        ASSERT_TRUE(tree->GetStatusBar()->GetFieldRect(field, rect));
        const wxString text = tree->GetStatusBar()->GetStatusText(field);
        EXPECT_GT(rect.width, tree->GetStatusBar()->GetTextExtent(text).x) << text;
    }
    for (const char* entry : {"Grey box", "Blue box", "Size:", "T_ferro:", "T_cl", "s_T"})
        EXPECT_NE(std::string(kTreeKeyText).find(entry), std::string::npos) << entry;

    wxCommandEvent key(wxEVT_MENU, ID_TREE_KEY);
    wxTEST_DIALOG(tree->ProcessWindowEvent(key), ExpectMessage(kTreeKeyText));
    tree->Destroy();
    wxYield();
}

}  // namespace
