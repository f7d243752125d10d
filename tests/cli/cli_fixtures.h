#pragma once
// Runs the pxc program in a scratch folder and captures its exit status and output.
#include <sys/wait.h>

#include <cstdlib>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace pxc::testing {

struct CommandResult {
    int status = -1;
    std::string out;
    std::string err;
};

// A file of the examples folder, whole.
inline std::string exampleFile(const std::string& name) {
    std::ifstream in(std::string(PXC_SOURCE_DIR) + "/examples/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class CliScratch {
public:
    CliScratch() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("pxc_cli_") + info->test_suite_name() + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        // Checkouts running the same tests at once must not share a folder.
        name += "_" + std::to_string(::getpid());
        dir_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~CliScratch() { std::filesystem::remove_all(dir_); }

    std::string file(const std::string& name) const { return (dir_ / name).string(); }

    void write(const std::string& name, const std::string& text) const {
        std::ofstream(file(name), std::ios::binary) << text;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(file(name), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Runs "pxc ARGS" inside the scratch folder (ARGS are shell words written by the test).
    // `before` goes in front of the program: variables ("TMPDIR=t ") or a command and
    // ";" ("ulimit -f 100; ").
    CommandResult pxc(const std::string& args, const std::string& before = "") const {
        const std::string out = file(".out");
        const std::string err = file(".err");
        const std::string command = "cd '" + dir_.string() + "' && " + before + "'" PXC_BIN_DIR "/pxc' " + args +
                                    " >'" + out + "' 2>'" + err + "'";
        CommandResult result;
        const int raw = std::system(command.c_str());
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.out = read(".out");
        result.err = read(".err");
        std::filesystem::remove(out);
        std::filesystem::remove(err);
        return result;
    }

private:
    std::filesystem::path dir_;
};

}  // namespace pxc::testing
