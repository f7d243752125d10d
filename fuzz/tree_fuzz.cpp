// The clustering tree of a sequential run: any text is read, linked and laid out as the
// tree window does on opening, with children on the level below their parent.
#include "FuzzSupport.h"
#include "files/TreeModel.h"

using namespace pxc;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TreeModel tree;
    tree.FillTreeFromText(pxcfuzz::asText(data, size));
    tree.FindChildren();
    tree.DefinePosXNodes();
    tree.DefineTreeSize();
    const int rows = tree.rowCount();
    for (int row = 0; row < rows; ++row) {
        for (const int child : {tree.leftChild(row), tree.rightChild(row)}) {
            if (child < 0 || child >= rows) pxcfuzz::fail("child row out of the table");
            if (child != 0 && tree.level(child) <= tree.level(row)) pxcfuzz::fail("child not below its parent");
        }
    }
    if (tree.m_TreeBreite < 0 || tree.m_TreeHoehe < 0) pxcfuzz::fail("negative tree size");
    return 0;
}
