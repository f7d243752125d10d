#include "engine/Components.h"

#include <numeric>

namespace pxc {

void UnionFind::reset(int n) {
    parent_.resize(static_cast<std::size_t>(n));
    std::iota(parent_.begin(), parent_.end(), 0);
}

bool UnionFind::unite(int a, int b) {
    a = find(a);
    b = find(b);
    if (a == b) return false;
    // The lower root survives, which keeps trees shallow enough with path halving.
    if (a < b) parent_[b] = a;
    else parent_[a] = b;
    return true;
}

int Schnitt(UnionFind& sets, std::vector<int>& labels, std::vector<int>& rootLabel) {
    const int n = sets.size();
    labels.resize(static_cast<std::size_t>(n));
    rootLabel.assign(static_cast<std::size_t>(n), 0);
    int next = 0;
    for (int i = 0; i < n; ++i) {
        const int root = sets.find(i);
        if (rootLabel[root] == 0) rootLabel[root] = ++next;
        labels[i] = rootLabel[root];
    }
    return next;
}

}  // namespace pxc
