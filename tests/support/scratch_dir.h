#pragma once
// A fresh folder of a test's own under the system's temporary folder, removed with
// everything in it when the test ends. Its name is unique, so checkouts and test
// programs running at once never share a folder.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "support/file_bytes.h"

namespace pxc::testing {

class ScratchDir {
public:
    ScratchDir() : path(makeFolder()) {}
    ~ScratchDir() {
        // Folders a test made unreadable or unwritable are opened up, so all goes.
        std::error_code ignored;
        for (auto it = std::filesystem::recursive_directory_iterator(path, ignored);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
            if (it->is_directory(ignored) && !it->is_symlink(ignored)) ::chmod(it->path().c_str(), 0700);
        std::filesystem::remove_all(path, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    // The path of `name` inside the folder (which need not exist).
    std::string file(const std::string& name) const { return path + "/" + name; }
    std::string operator/(const std::string& name) const { return file(name); }
    // Writes `bytes` to `name` inside the folder and returns its path.
    std::string write(const std::string& name, const std::string& bytes) const {
        writeFile(file(name), bytes);
        return file(name);
    }
    std::string read(const std::string& name) const { return readFile(file(name)); }

    const std::string path;

private:
    static std::string makeFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pxc-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a scratch folder from " + pattern);
        return pattern;
    }
};

}  // namespace pxc::testing
