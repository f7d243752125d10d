#pragma once
// A file mapped read-only into memory: large files are scanned in place, without
// copying them into a buffer first, and the pages scanned are given back as a pass
// goes on, so a pass over a large file keeps little of it resident.
#include <cstddef>
#include <string>
#include <string_view>

namespace pxc {

class MappedFile {
public:
    MappedFile() = default;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();
    // Only a regular file (see openInputFile). False with a clear `error` when the file
    // cannot be opened or mapped.
    bool open(const std::string& path, std::string& error);
    std::string_view bytes() const { return {static_cast<const char*>(m_data), m_size}; }
    // Gives back the memory of the pages scanned before `upTo` (a pointer into bytes())
    // once a few megabytes have been; a pointer before the last one starts a new pass.
    // The bytes stay readable: touching them again reads them anew.
    void release(const char* upTo);
    // Gives back the whole pages within [from, to) (pointers into bytes()). Safe from
    // several threads at once: each gives back what it scanned.
    void giveBack(const char* from, const char* to) const;

private:
    void* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_released = 0;  // start of the pages scanned and not yet given back
};

// Gives back the pages of one thread's pass over a part of a mapped file about every
// `step` bytes.
class PassRelease {
public:
    PassRelease(const MappedFile* file, const char* start, std::size_t step)
        : m_file(file), m_from(start), m_step(step) {}
    void scanned(const char* upTo) {
        if (m_file && static_cast<std::size_t>(upTo - m_from) >= m_step) {
            m_file->giveBack(m_from, upTo);
            m_from = upTo;
        }
    }

private:
    const MappedFile* m_file;  // none: the bytes are not mapped
    const char* m_from;
    std::size_t m_step;
};

}  // namespace pxc
