// Replacing a file's content, whole or in pieces: symbolic links are written through
// to their targets, permissions stay, a failure keeps the previous file, and a folder
// that takes no temporary file still gets its file rewritten.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "files/Evaluation.h"
#include "files/ExperimentFile.h"
#include "files/ReplacingFile.h"
#include "support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

// A scratch folder with the folders "data" and "links".
struct Scratch : pxc::testing::ScratchDir {
    Scratch() {
        fs::create_directories(file("data"));
        fs::create_directories(file("links"));
    }
    const fs::path dir = path;
};

using pxc::testing::readFile;
using pxc::testing::writeFile;

TEST(ReplacingFile, LinksAreWrittenThroughToTheirTargets) {
    struct Case {
        const char* what;
        const char* link;    // relative to the scratch folder
        const char* target;  // what the link holds
        const char* file;    // the file that must receive the text
        bool fileExists;
    };
    const Case cases[] = {
        {"absolute link", "links/a.txt", "", "data/a.txt", true},
        {"relative link", "links/b.txt", "../data/b.txt", "data/b.txt", true},
        {"link to a link", "links/c.txt", "b2.txt", "data/c.txt", true},
        {"dangling link", "links/d.txt", "../data/d.txt", "data/d.txt", false},
    };
    for (const Case& c : cases) {
        Scratch s;
        const std::string file = s / c.file;
        if (c.fileExists) writeFile(file, "old content that is longer than the new one\n");
        if (c.fileExists) ::chmod(file.c_str(), 0640);
        std::string target = std::string(c.target).empty() ? file : c.target;
        if (std::string(c.what) == "link to a link") {
            fs::create_symlink("../" + std::string(c.file), s / "links/b2.txt");
        }
        fs::create_symlink(target, s / c.link);
        std::string why;
        ASSERT_TRUE(pxc::replaceFileText(s / c.link, "new\n", why)) << c.what << ": " << why;
        EXPECT_TRUE(fs::is_symlink(s / c.link)) << c.what;
        EXPECT_EQ(readFile(file), "new\n") << c.what;
        // The same written in pieces, as long outputs are.
        pxc::ReplacingFile pieces;
        ASSERT_TRUE(pieces.open(s / c.link, why) && pieces.write("new ", why) && pieces.write("again\n", why) &&
                    pieces.commit(why))
            << c.what << ": " << why;
        EXPECT_TRUE(fs::is_symlink(s / c.link)) << c.what;
        EXPECT_EQ(readFile(file), "new again\n") << c.what;
        EXPECT_TRUE(fs::equivalent(pxc::followLinks(s / c.link), file)) << c.what;
        if (c.fileExists) {
            EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
                      fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
                << c.what;
        }
        // Nothing is left beside the target.
        int entries = 0;
        for (const auto& e : fs::directory_iterator(s.dir / "data")) entries += e.path().filename().string()[0] == '.';
        EXPECT_EQ(entries, 0) << c.what;
    }
}

// The experiment file, the evaluation file (both modes) and a link to each.
TEST(ReplacingFile, ExperimentAndEvaluationFilesThroughLinks) {
    Scratch s;
    const std::string experiment = s / "data/exp.txt";
    writeFile(experiment, "old\n");
    fs::create_symlink(experiment, s / "links/exp.txt");
    pxc::ExperimentInput input;
    input.params = pxc::defaultParameterTexts();
    input.matrixPath = "m.txt";
    input.method = pxc::Method::Sequential;
    std::string error;
    ASSERT_TRUE(pxc::writeExperimentFile(s / "links/exp.txt", input, error)) << error;
    EXPECT_TRUE(fs::is_symlink(s / "links/exp.txt"));
    EXPECT_EQ(readFile(experiment), pxc::experimentFileText(input));

    const std::string evaluation = s / "data/exp_evaluate.txt";
    writeFile(evaluation, "earlier block\n");
    fs::create_symlink(evaluation, s / "links/exp_evaluate.txt");
    const pxc::Evaluation e{"0.100000", {{"1", "2", "1, 2, "}}};
    ASSERT_TRUE(pxc::writeEvaluationFile(s / "links/exp_evaluate.txt", e, pxc::EvaluationFileMode::Append, error))
        << error;
    EXPECT_EQ(readFile(evaluation), "earlier block\n" + pxc::evaluationBlockText(e));
    ASSERT_TRUE(pxc::writeEvaluationFile(s / "links/exp_evaluate.txt", e, pxc::EvaluationFileMode::Replace, error))
        << error;
    EXPECT_EQ(readFile(evaluation), pxc::evaluationBlockText(e));
    EXPECT_TRUE(fs::is_symlink(s / "links/exp_evaluate.txt"));
}

// The fallback when no temporary file can be made beside the file: rewritten in
// place, longer and shorter than before.
TEST(ReplacingFile, RewriteInPlaceReplacesTheWholeContent) {
    Scratch s;
    const std::string file = s / "data/f.txt";
    for (const std::string& text : {std::string("short\n"), std::string(100000, 'x'), std::string()}) {
        writeFile(file, "previous content\n");
        std::string why;
        ASSERT_TRUE(pxc::rewriteInPlace(file, text, why)) << why;
        EXPECT_EQ(readFile(file), text);
    }
    std::string why;
    EXPECT_FALSE(pxc::rewriteInPlace(s / "data/missing.txt", "x", why));
    EXPECT_FALSE(why.empty());
}

// A folder that takes no new file (only root may write into it anyway) and a
// writable file inside it.
TEST(ReplacingFile, FolderWithoutWritePermissionStillGetsItsFileRewritten) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may create files in any folder";
    Scratch s;
    const std::string file = s / "data/f.txt";
    writeFile(file, "previous\n");
    ASSERT_EQ(::chmod((s.dir / "data").c_str(), 0555), 0);
    std::string why;
    ASSERT_TRUE(pxc::replaceFileText(file, "new\n", why)) << why;
    EXPECT_EQ(readFile(file), "new\n");
    EXPECT_FALSE(pxc::replaceFileText(s / "data/new.txt", "x", why));
}

// A file given up before commit, or destroyed unfinished, leaves the target as it was
// and nothing beside it.
TEST(ReplacingFile, UnfinishedWritesKeepThePreviousFile) {
    Scratch s;
    const std::string file = s / "data/f.txt";
    writeFile(file, "previous\n");
    std::string error;
    {
        pxc::ReplacingFile dropped;
        ASSERT_TRUE(dropped.open(file, error) && dropped.write("half", error)) << error;
    }
    pxc::ReplacingFile discarded;
    ASSERT_TRUE(discarded.open(file, error) && discarded.write("half", error)) << error;
    discarded.discard();
    EXPECT_FALSE(discarded.commit(error));
    EXPECT_EQ(readFile(file), "previous\n");
    int entries = 0;
    for (const auto& e : fs::directory_iterator(s.dir / "data")) entries += e.path() != file;
    EXPECT_EQ(entries, 0);
}

TEST(ReplacingFile, FoldersAndProtectedFilesAreRefusedAndKept) {
    Scratch s;
    std::string why;
    EXPECT_FALSE(pxc::replaceFileText(s / "data", "x", why));
    EXPECT_EQ(why, "it is a folder");
    std::string error;
    EXPECT_FALSE(pxc::replaceFileContents(s / "data", "x", error));
    EXPECT_EQ(error, "cannot write '" + (s / "data") + "': it is a folder");
    EXPECT_FALSE(pxc::replaceFileText("", "x", why));
    EXPECT_FALSE(pxc::replaceFileText(s / "no/such/folder/f.txt", "x", why));
}

}  // namespace
