/*
 * Resets the parent links behind the sets and turns finished sets into consecutive labels in one
 * pass.
 */
#include "engine/Components.h"

#include <numeric>

namespace pxc {

void UnionFind::reset(int n) {
    parent_.resize(static_cast<std::size_t>(n));
    std::iota(parent_.begin(), parent_.end(), 0);
}

// A point at or past `end` that links into the range keeps that link and stays joined there.
void UnionFind::resetRange(int begin, int end) {
    std::iota(parent_.begin() + begin, parent_.begin() + end, begin);
}

int Schnitt(UnionFind& sets, std::vector<int>& labels, std::vector<int>& rootLabel) {
    const int n = sets.size();
    labels.resize(static_cast<std::size_t>(n));
    rootLabel.assign(static_cast<std::size_t>(n), 0);
    int next = 0;
    for (int i = 0; i < n; ++i) {
        const int root = sets.find(i);
        // 0 means not yet labelled: sets {0, 2} and {1} give labels 1, 2, 1.
        if (rootLabel[root] == 0) rootLabel[root] = ++next;
        labels[i] = rootLabel[root];
    }
    return next;
}

}  // namespace pxc
