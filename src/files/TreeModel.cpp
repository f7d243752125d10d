#include "files/TreeModel.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <set>

#include "files/TextFile.h"

namespace pxc {

namespace {

// The text after the first blank of `s`, empty when there is none.
std::string_view afterFirstBlank(std::string_view s) {
    const auto blank = s.find(' ');
    return blank == std::string_view::npos ? std::string_view() : s.substr(blank + 1);
}

// The text of `s` before its first ",", all of it when there is none.
std::string_view beforeFirstComma(std::string_view s) {
    return s.substr(0, s.find(','));
}

// Splits one record line into the four column texts, e.g. "12: Size=37, T_ferro=0.05,
// T_cl=0.07" into "12", "Size=37", "T_ferro=0.05", "T_cl=0.07". A leaf with an even
// node number has no fourth entry.
TreeModel::TextRow splitRecord(std::string_view line) {
    TreeModel::TextRow row;
    row[TreeModel::Label_Col] = std::string(line.substr(0, line.find(':')));
    std::string_view rest = afterFirstBlank(line);
    row[TreeModel::Size_Col] = std::string(beforeFirstComma(rest));
    rest = afterFirstBlank(rest);
    row[TreeModel::Tferro_Col] = std::string(beforeFirstComma(rest));
    rest = afterFirstBlank(rest);
    row[TreeModel::TclST_Col] = std::string(beforeFirstComma(rest));
    return row;
}

}  // namespace

bool TreeModel::FillTreeArray(const std::string& pathExperiment) {
    std::string text;
    std::string error;
    if (!readTextFile(pathExperiment, text, error)) {
        FillTreeFromText({});
        return false;
    }
    FillTreeFromText(text);
    return true;
}

void TreeModel::FillTreeFromText(std::string_view text) {
    m_TreeArray.clear();
    m_TreeStructureArray.clear();
    // The records are the lines after the exact line "[Results]" that hold a ":";
    // the member lines of leaves hold none and are passed over.
    m_problem.clear();
    bool afterHeader = false;
    long lineNo = 0;
    forEachLine(text, [&](std::string_view line) {
        ++lineNo;
        if (line == "[Results]") {
            afterHeader = true;
        } else if (afterHeader && line.find(':') != std::string_view::npos) {
            TextRow row = splitRecord(line);
            const std::string& label = row[Label_Col];
            // A node number is a 64-bit number at most; longer ones are no records of
            // a run and would overflow the layout.
            if (label.size() > kMaxNodeDigits) {
                m_problem = "line " + std::to_string(lineNo) + ": the node number '" + label.substr(0, 24) +
                            "...' is malformed (more than " + std::to_string(kMaxNodeDigits) + " digits)";
                return false;
            }
            if (m_TreeArray.size() >= kMaxRecords) {
                m_problem = "the tree has more than " + std::to_string(kMaxRecords) +
                            " records, which no run writes";
                return false;
            }
            const int level = label == "0" ? 0 : static_cast<int>(label.size());
            m_TreeArray.push_back(std::move(row));
            m_TreeStructureArray.push_back({level, 0, 0, 0});
        }
        return true;
    });
    if (!m_problem.empty()) {
        m_TreeArray.clear();
        m_TreeStructureArray.clear();
    }
    m_NrInTreeArray = static_cast<int>(m_TreeArray.size()) - 1;
}

void TreeModel::FindChildren() {
    for (int i = 0; i <= m_NrInTreeArray; ++i) {
        const int parentLevel = level(i);
        const std::string_view parentPrefix =
            std::string_view(text(i, Label_Col)).substr(0, parentLevel);
        StructureRow& parent = m_TreeStructureArray[i];
        int found = 0;
        for (int j = i + 1; j <= m_NrInTreeArray && found < 2; ++j) {
            if (level(j) != parentLevel + 1) continue;
            const std::string& label = text(j, Label_Col);
            if (std::string_view(label).substr(0, parentLevel) == parentPrefix) {
                const char last = label[level(j) - 1];
                if (last == '1') {
                    parent[SPALTE_LEFT] = j;
                    ++found;
                } else if (last == '2') {
                    parent[SPALTE_RIGHT] = j;
                    ++found;
                }
            } else {
                // A row of the next level outside this node's subtree: what was found
                // so far does not belong to one subtree; the count stays.
                parent[SPALTE_LEFT] = 0;
                parent[SPALTE_RIGHT] = 0;
            }
        }
    }
    checkChildren();
}

void TreeModel::checkChildren() {
    if (!m_problem.empty()) return;
    // An inner node (its record carries T_cl) is followed by the records of both its
    // children; a run that stopped inside the tree leaves one without them.
    for (int i = 0; i <= m_NrInTreeArray; ++i) {
        if (text(i, TclST_Col).rfind("T_cl", 0) != 0) continue;
        if (leftChild(i) != 0 && rightChild(i) != 0) continue;
        m_problem = "the tree is incomplete (the run did not finish): node " + text(i, Label_Col) +
                    " has no records of both its children";
        return;
    }
}

void TreeModel::LastTreeLevelNumber(int NumberNodes) {
    m_LastTreeLevelNr = 0;
    for (int i = 0; i < NumberNodes && i <= m_NrInTreeArray; ++i)
        m_LastTreeLevelNr = std::max(m_LastTreeLevelNr, level(i));
}

int TreeModel::MaxXOfTreeNode(int NumberNodes) const {
    int maxX = 0;
    for (int i = 0; i < NumberNodes && i <= m_NrInTreeArray; ++i)
        maxX = std::max(maxX, posX(i));
    return maxX;
}

int TreeModel::childCentre(int row) const {
    const int left = leftChild(row);
    const int right = rightChild(row);
    if (right == 0) return posX(left);
    return (posX(left) + posX(right)) / 2;
}

int TreeModel::DefinePosXNode(int NodeNr, int letztesX) {
    const int nodeLevel = level(NodeNr);
    int newX;
    if (!isLeaf(NodeNr)) {
        const int centre = childCentre(NodeNr);
        if (letztesX == VALUE_UNDEFINED || centre >= letztesX + NODE_SPACING) {
            newX = centre;
        } else {
            // Would overlap the left neighbour: move the node right, and with it its
            // subtree and everything right of it on the deeper levels.
            newX = letztesX + NODE_SPACING;
            const int delta = newX - centre;
            for (int r = NodeNr + 1; r <= m_NrInTreeArray; ++r)
                if (level(r) > nodeLevel) x(r) += delta;
        }
    } else if (letztesX == VALUE_UNDEFINED) {
        // First node of its level: it and the leaves after it are packed to the left
        // of the next inner node of the level, ending one spacing left of its centre.
        int anz = 1;
        int innerNode = -1;
        for (int r = NodeNr + 1; r <= m_NrInTreeArray && innerNode < 0; ++r) {
            if (level(r) != nodeLevel) continue;
            if (isLeaf(r))
                ++anz;
            else
                innerNode = r;
        }
        // Without an inner node after it (only in a hand-edited tree) the level is
        // laid out like the deepest one, as if a node stood at 0 before it.
        newX = innerNode >= 0 ? childCentre(innerNode) - anz * NODE_SPACING : NODE_SPACING;
    } else {
        newX = letztesX + NODE_SPACING;
    }
    x(NodeNr) = newX;
    return newX;
}

void TreeModel::DefinePosXNodes() {
    for (int i = 0; i <= m_NrInTreeArray; ++i) x(i) = VALUE_UNDEFINED;
    LastTreeLevelNumber(m_NrInTreeArray + 1);

    // Bottom-up, one level at a time, left to right in row order. Only levels that
    // hold rows are visited (labels of hand-edited files can be very long).
    std::set<int, std::greater<int>> levels;
    for (int i = 0; i <= m_NrInTreeArray; ++i) levels.insert(level(i));
    int currentX = 0;
    for (const int lv : levels) {
        for (int j = 0; j <= m_NrInTreeArray; ++j)
            if (level(j) == lv && posX(j) == VALUE_UNDEFINED)
                currentX = DefinePosXNode(j, currentX);
        currentX = VALUE_UNDEFINED;
    }

    // The leftmost node stands at x = 0.
    if (m_NrInTreeArray < 0) return;
    int minPosX = posX(0);
    for (int i = 1; i <= m_NrInTreeArray; ++i) minPosX = std::min(minPosX, posX(i));
    for (int i = 0; i <= m_NrInTreeArray; ++i) x(i) -= minPosX;
}

void TreeModel::DefineTreeSize() {
    LastTreeLevelNumber(m_NrInTreeArray + 1);
    m_TreeBreite = MaxXOfTreeNode(m_NrInTreeArray + 1) + NODE_WIDTH;
    m_TreeHoehe = m_LastTreeLevelNr * LEVEL_HEIGHT + NODE_HEIGHT;
}

bool TreeModel::Load(const std::string& pathExperiment) {
    const bool opened = FillTreeArray(pathExperiment);
    FindChildren();
    DefinePosXNodes();
    DefineTreeSize();
    return opened;
}

long TreeModel::nodeSize(int row) const {
    constexpr std::string_view prefix = "Size=";
    const std::string& sizeText = text(row, Size_Col);
    if (sizeText.compare(0, prefix.size(), prefix) != 0) return -1;
    long size = -1;
    const char* first = sizeText.data() + prefix.size();
    const char* last = sizeText.data() + sizeText.size();
    const auto [end, ec] = std::from_chars(first, last, size);
    return ec == std::errc() && end == last && first != last ? size : -1;
}

}  // namespace pxc
