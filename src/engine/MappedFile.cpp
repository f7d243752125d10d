/*
 * Maps a file read-only and steers which of its pages stay in memory during a scan. Opening
 * records the size and modification time that changed() later compares with, so that question
 * belongs after the last read. A single scan can call release(), which keeps its position in the
 * file object; a PassWindow keeps its own positions and uses only the const calls, so several can
 * work on one file.
 */
#include "engine/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "engine/EscapedText.h"
#include "engine/InputFile.h"

namespace pxc {

namespace {

std::size_t pageSize() {
    static const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return page;
}

}  // namespace

MappedFile::~MappedFile() {
    // The watch ends before the unmapping, so its range never covers addresses that something else
    // may map next.
    m_watch.stop();
    if (m_data) ::munmap(m_data, m_size);
    if (m_fd >= 0) ::close(m_fd);
}

bool MappedFile::changed() const {
    // Asked first, because a file cut short and then restored could pass the comparison below.
    if (m_watch.cutOff()) return true;
    if (m_fd < 0) return false;
    struct stat st {};
    if (::fstat(m_fd, &st) != 0) return true;
    return static_cast<std::size_t>(st.st_size) != m_size || st.st_mtim.tv_sec != m_modified.tv_sec ||
           st.st_mtim.tv_nsec != m_modified.tv_nsec;
}

void MappedFile::giveBack(const char* from, const char* to) const {
    if (!m_data) return;
    const char* const base = static_cast<const char*>(m_data);
    const std::size_t page = pageSize();
    // Only whole pages: a page shared with bytes still to be scanned stays.
    const std::size_t first = (static_cast<std::size_t>(std::max(from, base) - base) + page - 1) / page * page;
    // The start rounds up and the end down: with 4096-byte pages, offsets 5000 to 13000 give back
    // only 8192 to 12288.
    const std::size_t last = std::min(static_cast<std::size_t>(std::max(to, base) - base), m_size) / page * page;
    if (last > first) ::madvise(static_cast<char*>(m_data) + first, last - first, MADV_DONTNEED);
}

void MappedFile::mapAhead(const char* from, const char* to) const {
#ifdef MADV_POPULATE_READ
    if (!m_data) return;
    const char* const base = static_cast<const char*>(m_data);
    const std::size_t page = pageSize();
    // Rounded down here, since madvise needs a start on a page boundary and mapping a few bytes
    // too many costs nothing.
    const std::size_t first = static_cast<std::size_t>(std::max(from, base) - base) / page * page;
    const std::size_t last = std::min(static_cast<std::size_t>(std::max(to, base) - base), m_size);
    if (last > first) ::madvise(static_cast<char*>(m_data) + first, last - first, MADV_POPULATE_READ);
#else
    (void)from;
    (void)to;
#endif
}

void MappedFile::release(const char* upTo) {
    constexpr std::size_t kStep = std::size_t(8) << 20;
    if (!m_data || upTo < static_cast<const char*>(m_data)) return;
    const std::size_t page = pageSize();
    std::size_t end = static_cast<std::size_t>(upTo - static_cast<const char*>(m_data));
    end = std::min(end, m_size) / page * page;
    if (end < m_released) m_released = end;  // a new pass from the start
    // Waits until at least 8 MiB of whole pages have gathered, to keep the system calls few.
    if (end < m_released + kStep) return;
    giveBack(static_cast<const char*>(m_data) + m_released, static_cast<const char*>(m_data) + end);
    m_released = end;
}

PassWindow::PassWindow(const MappedFile* file, const char* start, const char* end, std::size_t step)
    : m_file(file), m_released(start), m_mapped(start), m_next(start), m_end(end), m_step(step) {}

void PassWindow::advance(const char* at) {
    if (!m_file) {
        // Without a mapping there is nothing to move, so reached() stays quiet until the end.
        m_next = m_end;
        return;
    }
    if (static_cast<std::size_t>(at - m_released) >= 2 * m_step) {
        m_file->giveBack(m_released, at);
        m_released = at;
    }
    // Compares the bytes left, so no pointer is formed beyond the end. With a step of 1000, a call
    // at 0 maps up to 1000 and the next is due at 501, which maps on to 1501.
    const char* ahead = static_cast<std::size_t>(m_end - at) > m_step ? at + m_step : m_end;
    if (ahead > m_mapped) {
        m_file->mapAhead(std::max(m_mapped, at), ahead);
        m_mapped = ahead;
    }
    // Moves on when half the mapped step is read.
    m_next = at + (ahead - at) / 2 + 1;
}

bool MappedFile::open(const std::string& path, std::string& error) {
    const int fd = openInputFile(path, error);
    if (fd < 0) return false;
    struct stat st {};
    ::fstat(fd, &st);
    m_size = static_cast<std::size_t>(st.st_size);
    m_modified = st.st_mtim;
    if (m_size > 0) {
        void* data = ::mmap(nullptr, m_size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (data == MAP_FAILED) {
            error = "cannot read '" + escapeControlBytes(path) + "': " + std::strerror(errno);
            // An empty view must go with the null pointer, or bytes() would claim memory that was
            // never mapped.
            m_size = 0;
            ::close(fd);
            return false;
        }
        m_data = data;
        m_watch.start(m_data, m_size);
    }
    // An empty file gets here unmapped, as mmap refuses a length of 0, but its descriptor is still
    // kept for changed().
    m_fd = fd;
    return true;
}

}  // namespace pxc
