#pragma once
// Connected components of the engine's graphs (bond graphs of a Monte Carlo sweep,
// thresholded correlation graphs), labelled 1, 2, ... in the order of each
// component's lowest-numbered point.
#include <vector>

namespace pxc {

class UnionFind {
public:
    explicit UnionFind(int n = 0) { reset(n); }
    void reset(int n);
    int find(int x) {
        while (parent_[x] != x) {
            parent_[x] = parent_[parent_[x]];
            x = parent_[x];
        }
        return x;
    }
    // Joins the sets of a and b; false when they were already one set. The lower root
    // survives, so the root of every set is its lowest point (the Monte Carlo sweep
    // relies on that).
    bool unite(int a, int b) {
        a = find(a);
        b = find(b);
        if (a == b) return false;
        if (a < b) parent_[b] = a;
        else parent_[a] = b;
        return true;
    }
    int size() const { return static_cast<int>(parent_.size()); }
    // Makes points [begin, end) single again, leaving the others as they are.
    void resetRange(int begin, int end);
    // The point each point links to. Links only ever point to a lower point (or the
    // point itself, for a root), so a pass in increasing order can settle every
    // point from its link: the point it links to was settled before it.
    const int* links() const { return parent_.data(); }

private:
    std::vector<int> parent_;
};

// Labels every point with its component: label 1 is the component of point 0, label
// 2 that of the lowest point outside component 1, and so on. Returns the number of
// components. `rootLabel` is scratch of the union-find's size.
int Schnitt(UnionFind& sets, std::vector<int>& labels, std::vector<int>& rootLabel);

}  // namespace pxc
