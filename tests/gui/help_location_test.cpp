// Help → Info in a build folder and in an installed prefix: help.pdf beside the program
// wins, then the installed documentation folder, else the path beside the program.
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/filefn.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "gui/HelpLocation.h"

namespace {

namespace fs = std::filesystem;

TEST(HelpLocation, BesideTheProgramThenTheInstalledDocFolder) {
    // A folder of this process alone: other test runs may be going on at the same time.
    const fs::path root =
        fs::temp_directory_path() / ("pxc_help_location_" + std::to_string(::getpid()));
    fs::remove_all(root);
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
    fs::remove_all(root);
}

}  // namespace
