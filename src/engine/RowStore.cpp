/*
 * Hands out consecutive rows from one anonymous mapping. addRow() advances the used count and,
 * where the system supports it, populates pages ahead of it. The block's address stays fixed, so
 * row pointers remain valid while rows are added and when the store is moved.
 */
#include "engine/RowStore.h"

#include <sys/mman.h>

#include <algorithm>
#include <new>
#include <utility>

namespace pxc {

namespace {

// Pages are mapped this far ahead: one huge page.
constexpr std::size_t kMapStep = std::size_t(2) << 20;

}  // namespace

RowStore::RowStore(std::size_t maxValues) : capacity_(maxValues) {
    if (capacity_ == 0) return;
    void* block = ::mmap(nullptr, capacity_ * sizeof(double), PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (block == MAP_FAILED) throw std::bad_alloc();
    data_ = static_cast<double*>(block);
#ifdef MADV_HUGEPAGE
    ::madvise(block, capacity_ * sizeof(double), MADV_HUGEPAGE);
#endif
}

RowStore::~RowStore() {
    if (data_) ::munmap(data_, capacity_ * sizeof(double));
}

RowStore::RowStore(RowStore&& other) noexcept { swap(other); }

RowStore& RowStore::operator=(RowStore&& other) noexcept {
    // Takes the old block out first, so it is unmapped on return and `other` is left empty.
    RowStore gone(std::move(*this));
    swap(other);
    return *this;
}

void RowStore::swap(RowStore& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(capacity_, other.capacity_);
    std::swap(used_, other.used_);
    std::swap(mapped_, other.mapped_);
    std::swap(starts_, other.starts_);
}

double* RowStore::addRow(std::size_t n) {
    if (n > capacity_ - used_) throw std::bad_alloc();
    double* const row = data_ + used_;
    starts_.push_back(used_);
    used_ += n;
#ifdef MADV_POPULATE_WRITE
    // Maps the pages the row needs, and a step more, in one call.
    const std::size_t need = used_ * sizeof(double);
    if (need > mapped_) {
        // Rows of 5000 values take 40000 bytes: the first maps 2097152 bytes, enough for 52 rows,
        // and the 53rd, needing 2120000, extends that to 4194304, unless the reservation ends
        // earlier.
        const std::size_t end = std::min(capacity_ * sizeof(double), (need / kMapStep + 1) * kMapStep);
        ::madvise(reinterpret_cast<char*>(data_) + mapped_, end - mapped_, MADV_POPULATE_WRITE);
        mapped_ = end;
    }
#endif
    return row;
}

}  // namespace pxc
