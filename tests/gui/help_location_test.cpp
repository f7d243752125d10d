// Help → Info in a build folder and in an installed prefix: help.pdf beside the program
// wins, then the installed documentation folder, else the path beside the program.
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/filefn.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "gui/HelpLocation.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(HelpLocation, BesideTheProgramThenTheInstalledDocFolder) {
    const pxc::testing::ScratchDir scratch;
    const fs::path root = scratch.path;
    const fs::path bin = root / "prefix with blank" / "bin";
    const fs::path doc = root / "prefix with blank" / "share" / "doc" / "pxc-clustering";
    fs::create_directories(bin);
    fs::create_directories(doc);
    const wxString exe = (bin / "pxc-gui").string();
    const wxString besidePdf = (bin / "help.pdf").string();
    const wxString docPdf = (doc / "help.pdf").string();

    // Neither there: the path beside the program.
    EXPECT_EQ(FindHelpDocument(exe, '/', wxFileExists), besidePdf);
    // Installed layout: the documentation folder, as a path without "..".
    std::ofstream(doc / "help.pdf") << "%PDF";
    EXPECT_EQ(FindHelpDocument(exe, '/', wxFileExists), docPdf);
    // A copy beside the program comes first.
    std::ofstream(bin / "help.pdf") << "%PDF";
    EXPECT_EQ(FindHelpDocument(exe, '/', wxFileExists), besidePdf);
}

}  // namespace
