#pragma once
// Cuts a file short the moment the program under test has mapped it, before it reads a
// byte: what another program does when it rewrites a file that is being read, made
// deterministic. The test program's own mmap stands in for the C library's (include
// this header in one source file of a test program only).
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <string>

namespace pxc::testing {

// Whether a cut waits for its mapping: read on every mapping, also the sanitizers' own
// while they start, before any instrumented code may run.
inline bool cutPending = false;

class CutAfterMapping {
public:
    // The next mapping of `path` leaves `keep` bytes of it.
    CutAfterMapping(const std::string& path, off_t keep) {
        target() = path;
        kept() = keep;
        cutPending = true;
    }
    ~CutAfterMapping() {
        cutPending = false;
        target().clear();
    }
    CutAfterMapping(const CutAfterMapping&) = delete;
    CutAfterMapping& operator=(const CutAfterMapping&) = delete;

    static std::string& target() {
        static std::string path;
        return path;
    }
    static off_t& kept() {
        static off_t bytes = 0;
        return bytes;
    }

    // Cuts the file when `fd` is the one waited for.
    static void mapped(int fd) {
        char link[4096];
        const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), link, sizeof link);
        char wanted[4096];
        const char* resolved = ::realpath(target().c_str(), wanted);
        if (n > 0 && resolved && std::string(link, static_cast<std::size_t>(n)) == resolved) {
            ::truncate(target().c_str(), kept());
            cutPending = false;
        }
    }
};

using MapFunction = void* (*)(void*, std::size_t, int, int, int, off_t);

// `name` as the next library in line provides it: the C library's, or a sanitizer's
// wrapper that keeps its own account of the memory mapped.
__attribute__((no_sanitize_thread)) inline void* mapThenCut(const char* name, void* address, std::size_t length,
                                                             int protection, int flags, int fd, off_t offset) {
    const auto next = reinterpret_cast<MapFunction>(::dlsym(RTLD_NEXT, name));
    void* const mapped = next(address, length, protection, flags, fd, offset);
    if (cutPending && mapped != MAP_FAILED && fd >= 0) CutAfterMapping::mapped(fd);
    return mapped;
}

}  // namespace pxc::testing

// Both names the C library maps under (programs built with 64-bit file offsets call
// the second), whatever the headers make of "mmap" in this file.
extern "C" void* cutAfterMappingMmap(void*, std::size_t, int, int, int, off_t) noexcept __asm__("mmap");
extern "C" void* cutAfterMappingMmap64(void*, std::size_t, int, int, int, off_t) noexcept __asm__("mmap64");
extern "C" __attribute__((no_sanitize_thread)) void* cutAfterMappingMmap(void* address, std::size_t length,
                                                                        int protection, int flags, int fd,
                                                                        off_t offset) noexcept {
    return pxc::testing::mapThenCut("mmap", address, length, protection, flags, fd, offset);
}
extern "C" __attribute__((no_sanitize_thread)) void* cutAfterMappingMmap64(void* address, std::size_t length,
                                                                          int protection, int flags, int fd,
                                                                          off_t offset) noexcept {
    return pxc::testing::mapThenCut("mmap64", address, length, protection, flags, fd, offset);
}
