// The clustering tree model: reading the records, linking children, the horizontal
// layout and the size of the drawing.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "files/TreeModel.h"
#include "files/tree_fixture.h"
#include "support/scratch_dir.h"

using pxc::TreeModel;

namespace {

using tree_fixture::kHead;

// The steps depend on each other in this order: rows must exist before children are linked, an
// inner node is centred over its linked children, and the drawing size is taken from the finished
// positions. The text is a whole experiment, so callers put a results header before the records.
TreeModel laidOut(const std::string& text) {
    TreeModel model;
    model.FillTreeFromText(text);
    model.FindChildren();
    model.DefinePosXNodes();
    model.DefineTreeSize();
    return model;
}

std::vector<std::string> labels(const TreeModel& m) {
    std::vector<std::string> out;
    for (int r = 0; r < m.rowCount(); ++r) out.push_back(m.text(r, TreeModel::Label_Col));
    return out;
}

// Gives one entry per row, so a model that read no rows yields an empty vector, which the layout
// cases use to expect "nothing read".
std::vector<int> column(const TreeModel& m, int col) {
    std::vector<int> out;
    for (int r = 0; r < m.rowCount(); ++r) out.push_back(m.structure(r, col));
    return out;
}

// Records (after the header) of trees used below; leaves carry their member lines.
const char* const kTwoLevels =  // 0 -> (1 -> 11, 12), 2
    "0: Size=6, T_ferro=0.05, T_cl=0.04\n"
    "1: Size=4, T_ferro=0.03, T_cl=0.02\n"
    "11: Size=2, T_ferro=0.01, s_T=0.1\n1, 2, \n"
    "12: Size=2, T_ferro=0.01\n3, 4, \n"
    "2: Size=2, T_ferro=0.02\n5, 6, \n";

// The leaf 1 is the first node of its level and has no children to be centred over, so its place
// has to be derived from the inner node to its right.
const char* const kLeafFirst =  // 0 -> 1, (2 -> 21, 22)
    "0: Size=6, T_ferro=0.05, T_cl=0.04\n"
    "1: Size=2, T_ferro=0.03, s_T=0.2\n1, 2, \n"
    "2: Size=4, T_ferro=0.03, T_cl=0.02\n"
    "21: Size=2, T_ferro=0.01, s_T=0.1\n3, 4, \n"
    "22: Size=2, T_ferro=0.01\n5, 6, \n";

const char* const kPush = tree_fixture::kThreeLevels;

}  // namespace

TEST(TreeModel, RecordColumnsAndLevels) {
    const TreeModel m = laidOut(std::string(kHead) + kTwoLevels);
    // This is the index of the last row, not a count: five records give 4, and a model without
    // rows holds -1.
    ASSERT_EQ(m.m_NrInTreeArray, 4);
    EXPECT_EQ(labels(m), (std::vector<std::string>{"0", "1", "11", "12", "2"}));
    // A record with only three parts leaves its fourth column empty. The member lines below leaves
    // make no rows of their own, so eight lines of text give five rows.
    const std::vector<std::vector<std::string>> expected = {
        {"0", "Size=6", "T_ferro=0.05", "T_cl=0.04"},
        {"1", "Size=4", "T_ferro=0.03", "T_cl=0.02"},
        {"11", "Size=2", "T_ferro=0.01", "s_T=0.1"},
        {"12", "Size=2", "T_ferro=0.01", ""},
        {"2", "Size=2", "T_ferro=0.02", ""},
    };
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(m.text(r, c), expected[r][c]) << r << "," << c;
    // The root's "0" has one character but lies on level 0.
    EXPECT_EQ(column(m, TreeModel::SPALTE_EBENE), (std::vector<int>{0, 1, 2, 2, 1}));
    // Left and right hold row indices, not labels. The root's right child "2" is row 4 because the
    // whole subtree of "1" lies in between. 0 stands for "no child", which is free for that use
    // because row 0 is the root.
    EXPECT_EQ(column(m, TreeModel::SPALTE_LEFT), (std::vector<int>{1, 2, 0, 0, 0}));
    EXPECT_EQ(column(m, TreeModel::SPALTE_RIGHT), (std::vector<int>{4, 3, 0, 0, 0}));
}

// Positions as each node is placed, before the tree is shifted to x = 0.
TEST(TreeModel, PlacementBeforeNormalisation) {
    // One call of DefinePosXNode: letztesX is the x of the node placed just before on the same
    // level, and x is the expected return value.
    struct Step {
        int row;
        int letztesX;
        int x;
    };
    // Passed for the first node of a level above the deepest, which has no left neighbour to keep
    // a distance from.
    const int U = TreeModel::VALUE_UNDEFINED;
    const struct {
        const char* records;
        std::vector<Step> steps;  // deepest level first, as the layout goes
    } cases[] = {
        {kTwoLevels, {{2, 0, 160}, {3, 160, 320}, {1, U, 240}, {4, 240, 400}, {0, U, 320}}},
        {kLeafFirst, {{3, 0, 160}, {4, 160, 320}, {1, U, 80}, {2, 80, 240}, {0, U, 160}}},
    };
    for (const auto& c : cases) {
        TreeModel m;
        m.FillTreeFromText(std::string(kHead) + c.records);
        m.FindChildren();
        // A leaf goes 160 to the right of its neighbour, an inner node midway between its
        // children. In the first case 11 and 12 land at 160 and 320, so 1 gets 240, leaf 2 gets
        // 400 and the root 320. In the second, leaf 1 comes first and is set 160 left of 2's
        // centre: 240 - 160 = 80.
        for (const Step& s : c.steps)
            EXPECT_EQ(m.DefinePosXNode(s.row, s.letztesX), s.x) << c.records << " row " << s.row;
    }
}

TEST(TreeModel, LayoutAndSize) {
    // The width is the largest x plus 140 and the height 135 per level below the root plus 85, so
    // two levels with x up to 240 give 380 x 355. Without rows the size is that of a lone root. A
    // CR before the line feed does not hide the results header, but a trailing blank does, and
    // then no record is read.
    const struct {
        const char* name;
        std::string text;
        std::vector<int> x;  // after normalisation, in row order
        int breite, hoehe;
    } cases[] = {
        {"two levels", std::string(kHead) + kTwoLevels, {160, 80, 0, 160, 240}, 380, 355},
        {"leaf first", std::string(kHead) + kLeafFirst, {80, 0, 160, 80, 240}, 380, 355},
        {"push right", std::string(kHead) + kPush,
         {320, 160, 80, 0, 160, 240, 480, 400, 560, 480, 640}, 780, 490},
        {"root only", std::string(kHead) + "0: Size=3, T_ferro=0.02\n1, 2, 3, \n", {0}, 140, 85},
        {"CR LF line ends", "x\r\n[Results]\r\n0: Size=2, T_ferro=0.02\r\n1, 2, \r\n", {0}, 140, 85},
        {"header with trailing blank", "[Results] \n0: Size=2, T_ferro=0.02\n1, 2, \n", {}, 140, 85},
        {"no header", "0: Size=2, T_ferro=0.02\n1, 2, \n", {}, 140, 85},
        {"header only", std::string(kHead), {}, 140, 85},
        {"empty file", "", {}, 140, 85},
    };
    for (const auto& c : cases) {
        const TreeModel m = laidOut(c.text);
        EXPECT_EQ(column(m, TreeModel::SPALTE_X), c.x) << c.name;
        EXPECT_EQ(m.m_TreeBreite, c.breite) << c.name;
        EXPECT_EQ(m.m_TreeHoehe, c.hoehe) << c.name;
    }
}

TEST(TreeModel, PushMovesTheDeeperRowsAfterTheNode) {
    TreeModel m;
    m.FillTreeFromText(std::string(kHead) + kPush);
    m.FindChildren();
    // Level 3 laid out: 111, 112, 221, 222 at 160 ... 640.
    int x = 0;
    // Each result is fed in as the next call's left neighbour, as the layout does along a level.
    for (int row : {3, 4, 9, 10}) x = m.DefinePosXNode(row, x);
    // Level 2: 11 at 240, leaves 12 and 21 at 400 and 560; 22's centre 560 is too close.
    EXPECT_EQ(m.DefinePosXNode(2, TreeModel::VALUE_UNDEFINED), 240);
    EXPECT_EQ(m.DefinePosXNode(5, 240), 400);
    EXPECT_EQ(m.DefinePosXNode(7, 400), 560);
    // The children at 480 and 640 put the centre at 560, exactly where 21 already stands. The node
    // needs 560 + 160 = 720, so it moves by 160 and its children must move with it, to 640 and
    // 800, or it would no longer be centred over them.
    EXPECT_EQ(m.DefinePosXNode(8, 560), 720);
    EXPECT_EQ(m.posX(9), 640);
    EXPECT_EQ(m.posX(10), 800);
    // Rows before the pushed node stay where they were.
    EXPECT_EQ(m.posX(3), 160);
    EXPECT_EQ(m.posX(7), 560);
}

// Hand-edited trees have no defined layout; every row still gets a place inside the
// tables and the drawing size covers it.
TEST(TreeModel, MalformedTreesGetAPlace) {
    // Left and right are again row indices with 0 for none. An inner node may have just one of
    // them set, and it then stands straight above that child.
    const struct {
        const char* name;
        const char* records;
        std::vector<int> left, right, x;
    } cases[] = {
        {"inner node with one child",
         "0: Size=3, T_ferro=0.1, T_cl=0.1\n1: Size=2, T_ferro=0.1, T_cl=0.1\n"
         "11: Size=1, T_ferro=0.1\n1, \n2: Size=1, T_ferro=0.1\n2, \n",
         {1, 2, 0, 0}, {3, 0, 0, 0}, {80, 0, 0, 160}},
        {"first leaf of a level without an inner node after it",
         "0: Size=2, T_ferro=0.1\n11: Size=1, T_ferro=0.1\n1, \n12: Size=1, T_ferro=0.1\n2, \n",
         {0, 0, 0}, {0, 0, 0}, {0, 0, 160}},
        {"next-level row outside the subtree unlinks a found child",
         "0: Size=3, T_ferro=0.1, T_cl=0.1\n1: Size=1, T_ferro=0.1\n11: Size=1, T_ferro=0.1\n"
         "2: Size=2, T_ferro=0.1, T_cl=0.1\n21: Size=1, T_ferro=0.1\n",
         {1, 0, 0, 4, 0}, {3, 0, 0, 0, 0}, {80, 0, 0, 160, 160}},
        {"labels that are not node numbers",
         ": no label\n0: Size\n3: x\n13: y\nabc:\n",
         {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 160, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const TreeModel m = laidOut(std::string(kHead) + c.records);
        EXPECT_EQ(column(m, TreeModel::SPALTE_LEFT), c.left) << c.name;
        EXPECT_EQ(column(m, TreeModel::SPALTE_RIGHT), c.right) << c.name;
        EXPECT_EQ(column(m, TreeModel::SPALTE_X), c.x) << c.name;
        // However odd the links are, the rightmost node must still fit into the drawing with its
        // full width.
        EXPECT_GE(m.m_TreeBreite, m.MaxXOfTreeNode(m.rowCount()) + TreeModel::NODE_WIDTH);
    }
}

TEST(TreeModel, ReadsTheFileAndReportsOneThatCannotBeOpened) {
    const pxc::testing::ScratchDir dir;
    const std::string path = dir.write("tree_model_exp.txt", std::string(kHead) + kPush);
    TreeModel m;
    // Load does the whole sequence of laidOut itself: the width is already final without further
    // calls.
    EXPECT_TRUE(m.Load(path));
    EXPECT_EQ(m.rowCount(), 11);
    EXPECT_EQ(m.m_TreeBreite, 780);
    std::remove(path.c_str());

    TreeModel missing;
    EXPECT_FALSE(missing.Load(path));
    // A failed load leaves the same state as an empty file, no rows and the smallest drawing, so a
    // caller can still use the size.
    EXPECT_EQ(missing.m_NrInTreeArray, -1);
    EXPECT_EQ(missing.m_TreeBreite, 140);
    EXPECT_EQ(missing.m_TreeHoehe, 85);
}

// Trees are not limited to a fixed number of rows.
TEST(TreeModel, LargeFileIsReadWhole) {
    std::string text = kHead;
    text += "0: Size=9000, T_ferro=0.1, T_cl=0.1\n";
    // The same label is repeated on purpose: rows are stored one per record, whether or not their
    // node numbers differ.
    for (int i = 0; i < 9000; ++i) text += "12345678: Size=1, T_ferro=0.1\n1, \n";
    const TreeModel m = laidOut(text);
    EXPECT_EQ(m.rowCount(), 9001);
    // The level comes from the label's length, so eight digits mean level 8, however few levels
    // really occur: 8 * 135 + 85 = 1165.
    EXPECT_EQ(m.m_TreeHoehe, 8 * 135 + 85);
}

namespace {

// Node numbers longer than a 64-bit number are malformed (the tree is refused, and
// no position is computed from their length); an inner node without both children's
// records makes the tree incomplete.
TEST(TreeModel, MalformedAndIncompleteTreesAreReported) {
    // 19 digits are the longest number accepted. The reported line counts from the top of the
    // file: 16 header lines, the root on 17, the bad record on 18. The case with 16 million digits
    // checks that the length itself never enters a position or size.
    const struct {
        const char* name;
        std::string records;
        const char* problem;  // part of problem(), "" when whole
        int rows;
    } cases[] = {
        {"whole tree", tree_fixture::kThreeLevels, "", 11},
        {"19-digit leaf", "1234567890123456789: Size=1, T_ferro=0.1\n1, \n", "", 1},
        {"20-digit node number", "0: Size=1, T_ferro=0.1, T_cl=0.1\n12345678901234567890: Size=1, T_ferro=0.1\n",
         "line 18: the node number '12345678901234567890...' is malformed", 0},
        {"16 million digits", std::string(16000000, '7') + ": Size=1, T_ferro=0.1\n1, \n", "is malformed", 0},
        {"inner root without children", "0: Size=3, T_ferro=0.1, T_cl=0.1\n",
         "the tree is incomplete (the run did not finish): node 0 has no records of both its children", 1},
        {"inner node with one child",
         "0: Size=3, T_ferro=0.1, T_cl=0.1\n1: Size=2, T_ferro=0.1\n1, 2, \n", "node 0 has no records", 2},
    };
    for (const auto& c : cases) {
        const TreeModel m = laidOut(std::string(kHead) + c.records);
        // Whole trees need an exact comparison, since searching for an empty string succeeds in
        // every message and would hide a reported problem.
        if (*c.problem == '\0')
            EXPECT_EQ(m.problem(), "") << c.name;
        else
            EXPECT_NE(m.problem().find(c.problem), std::string::npos) << c.name << ": " << m.problem();
        // A malformed number discards the rows read before it too, hence 0 although the root was
        // fine, while an incomplete tree keeps its rows and can still be drawn.
        EXPECT_EQ(m.rowCount(), c.rows) << c.name;
        EXPECT_GE(m.m_TreeHoehe, TreeModel::NODE_HEIGHT) << c.name;
    }
}

}  // namespace
