#pragma once
// Rows of distances kept for a run in one block of memory reserved at its largest
// size. Pages are mapped a step ahead of the rows written (huge pages where the system
// gives them) instead of one fault per small page, which would cost most of the time
// of storing a 200 MB matrix.
#include <cstddef>
#include <vector>

namespace pxc {

class RowStore {
public:
    RowStore() = default;
    // Reserves room for `maxValues` values; throws std::bad_alloc when it cannot.
    explicit RowStore(std::size_t maxValues);
    ~RowStore();
    RowStore(RowStore&& other) noexcept;
    RowStore& operator=(RowStore&& other) noexcept;
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;

    // Where to write the next row, of n values (within the reservation).
    double* addRow(std::size_t n);
    std::size_t rows() const { return starts_.size(); }
    const double* row(std::size_t r) const { return data_ + starts_[r]; }

private:
    void swap(RowStore& other) noexcept;

    double* data_ = nullptr;
    std::size_t capacity_ = 0;  // values reserved
    std::size_t used_ = 0;      // values written
    std::size_t mapped_ = 0;    // bytes mapped ahead
    std::vector<std::size_t> starts_;
};

}  // namespace pxc
