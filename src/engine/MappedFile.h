#pragma once
// A file mapped read-only into memory: large files are scanned in place, without
// copying them into a buffer first, and the pages scanned are given back as a pass
// goes on, so a pass over a large file keeps little of it resident.
// Another program may cut the file short or rewrite it while it is read: the reading
// then goes on over zeros instead of ending the process (see MappingWatch), and
// changed() tells the reader that what it read is not the file.
#include <sys/types.h>

#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>

#include "engine/MappingWatch.h"

namespace pxc {

// What a reader says of a file that changed() while it was read.
constexpr const char kFileChangedWhileRead[] = "the file changed while it was read";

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
    // Maps the pages within [from, to) ahead of a pass, where the system can.
    void mapAhead(const char* from, const char* to) const;
    // True when the file changed since it was opened: cut short under the reading, or
    // of another size or modification time now. Asked after a pass, it tells whether
    // the pass read the file as it was.
    bool changed() const;

private:
    void* m_data = nullptr;
    std::size_t m_size = 0;
    int m_fd = -1;             // kept open to look at the file again
    struct timespec m_modified {};
    MappingWatch m_watch;
    std::size_t m_released = 0;  // start of the pages scanned and not yet given back
};

// One thread's pass over a part [start, end) of a mapped file: the pages ahead are
// mapped a step at a time (one call instead of a fault every few pages) and the pages
// behind are given back, so about two steps stay resident.
class PassWindow {
public:
    PassWindow(const MappedFile* file, const char* start, const char* end, std::size_t step);
    // The pass has reached `at`.
    void reached(const char* at) {
        if (at >= m_next) advance(at);
    }

private:
    void advance(const char* at);

    const MappedFile* m_file;  // none: the bytes are not mapped
    const char* m_released;    // start of the pages not given back
    const char* m_mapped;      // end of the pages mapped ahead
    const char* m_next;        // where the window moves on
    const char* m_end;
    std::size_t m_step;
};

}  // namespace pxc
