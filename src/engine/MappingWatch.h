#pragma once
// A mapped file made shorter by another program while it is read: touching a page
// beyond its new end raises SIGBUS, which would end the process. While a mapping is
// watched, such a fault replaces the pages from the one touched to the mapping's end
// by pages of zeros and marks the mapping as cut off; the reading goes on over zeros
// and its reader, seeing the mark, reports that the file changed instead of using what
// it read. A fault anywhere else goes to the handler that was there before, or ends
// the process as it would have.
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "engine/SignalSafeList.h"

namespace pxc {

class MappingWatch {
public:
    MappingWatch() = default;
    ~MappingWatch() { stop(); }
    MappingWatch(const MappingWatch&) = delete;
    MappingWatch& operator=(const MappingWatch&) = delete;

    // Watches the `length` bytes mapped at `begin` (until stop(), which comes before
    // the mapping is removed).
    void start(const void* begin, std::size_t length);
    void stop();
    // True once a fault has replaced pages of the mapping.
    bool cutOff() const;

    // A mapping as the signal handler reads it.
    struct Range {
        std::atomic<std::uintptr_t> begin{0};
        std::atomic<std::size_t> length{0};
        std::atomic<bool> cutOff{false};
    };

private:
    SignalSafeList<Range>::Entry* m_entry = nullptr;
    bool m_cutOff = false;  // kept when the watch stops
};

}  // namespace pxc
