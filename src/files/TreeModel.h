#pragma once
// The clustering tree of a sequential run: the tree records that follow "[Results]"
// in an experiment file, each node linked to its two children and given a horizontal
// position, so that the tree can be drawn level by level with the leaves spread out
// at the bottom and every parent centred above its children.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace pxc {

class TreeModel {
public:
    // Columns of the text table (m_TreeArray).
    static constexpr int Label_Col = 0;   // node number, e.g. "12"
    static constexpr int Size_Col = 1;    // "Size=37"
    static constexpr int Tferro_Col = 2;  // "T_ferro=0.05"
    static constexpr int TclST_Col = 3;   // "T_cl=0.07", "s_T=0.5" or empty

    // Columns of the structure table (m_TreeStructureArray).
    static constexpr int SPALTE_EBENE = 0;  // level: 0 for "0", else the digit count
    static constexpr int SPALTE_LEFT = 1;   // row of the child ending in "1", 0 = none
    static constexpr int SPALTE_RIGHT = 2;  // row of the child ending in "2", 0 = none
    static constexpr int SPALTE_X = 3;      // x in pixels from the tree's left edge

    // Layout in pixels, shared with the drawing of the tree window.
    static constexpr int TREE_OFFSET_Y = 80;
    static constexpr int TREE_OFFSET_X = 30;
    static constexpr int LEVEL_HEIGHT = 135;
    static constexpr int NODE_SPACING = 160;
    static constexpr int NODE_WIDTH = 140;
    static constexpr int NODE_HEIGHT = 85;
    static constexpr int NODE_LINE_HEIGHT = 20;
    static constexpr int NODE_PADDING_LEFT = 10;
    static constexpr int NODE_PADDING_CENTER = 70;
    static constexpr int NODE_PADDING_TOP = 5;
    static constexpr int VALUE_UNDEFINED = 100000;

    // Node numbers of a run have at most 9 digits and a tree at most 1023 records;
    // beyond these limits a file is malformed (and the layout's positions stay far
    // from the range of int).
    static constexpr std::size_t kMaxNodeDigits = 19;
    static constexpr std::size_t kMaxRecords = 100000;

    using TextRow = std::array<std::string, 4>;
    using StructureRow = std::array<int, 4>;

    // Reads the tree records of an experiment file. False when the file cannot be
    // opened; the tree is then empty.
    bool FillTreeArray(const std::string& pathExperiment);
    // The same from the file's text (any line-end convention).
    void FillTreeFromText(std::string_view text);
    // Links the children; afterwards problem() also tells of an inner node whose
    // children's records are missing.
    void FindChildren();
    // Why the records are malformed (the tree is then empty) or incomplete; empty when
    // the tree is whole.
    const std::string& problem() const { return m_problem; }
    void DefinePosXNodes();
    // Places row `NodeNr`; `letztesX` is the position of the node placed just before
    // on the same level, or VALUE_UNDEFINED. Returns the node's position.
    int DefinePosXNode(int NodeNr, int letztesX);
    void LastTreeLevelNumber(int NumberNodes);
    int MaxXOfTreeNode(int NumberNodes) const;
    void DefineTreeSize();

    // Reads, links and lays out in one go (what the tree window does on opening).
    bool Load(const std::string& pathExperiment);

    int rowCount() const { return m_NrInTreeArray + 1; }
    const std::string& text(int row, int col) const { return m_TreeArray[row][col]; }
    int structure(int row, int col) const { return m_TreeStructureArray[row][col]; }
    int level(int row) const { return structure(row, SPALTE_EBENE); }
    int posX(int row) const { return structure(row, SPALTE_X); }
    int leftChild(int row) const { return structure(row, SPALTE_LEFT); }
    int rightChild(int row) const { return structure(row, SPALTE_RIGHT); }
    bool isLeaf(int row) const { return leftChild(row) == 0; }
    // The points of row `row` from its "Size=37" text; -1 when it is not such a text.
    long nodeSize(int row) const;

    int m_NrInTreeArray = -1;   // last used row; -1 when there are none
    int m_LastTreeLevelNr = 0;  // deepest level present
    int m_TreeBreite = NODE_WIDTH;
    int m_TreeHoehe = NODE_HEIGHT;

private:
    // Centre between the children of an inner node (its only child's position when a
    // hand-edited tree lacks the second one).
    int childCentre(int row) const;
    int& x(int row) { return m_TreeStructureArray[row][SPALTE_X]; }
    void checkChildren();

    std::string m_problem;

    std::vector<TextRow> m_TreeArray;
    std::vector<StructureRow> m_TreeStructureArray;
};

}  // namespace pxc
