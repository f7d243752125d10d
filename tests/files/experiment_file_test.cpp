// The experiment file: the 16 written lines, replacing without half-written files,
// and reading back from any line-end convention and encoding.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "files/ExperimentFile.h"
#include "files/TextFile.h"
#include "support/saved_experiment.h"
#include "support/scratch_dir.h"

namespace {

using pxc::testing::readFile;
using pxc::testing::ScratchDir;
using pxc::testing::writeFile;

// The matrix path must stay the same as in kSpmcText below, because tests compare the written file
// with that text byte for byte.
pxc::ExperimentInput sample(pxc::Method method) {
    pxc::ExperimentInput in;
    in.params = pxc::defaultParameterTexts();
    in.matrixPath = "C:/data/m.txt";
    in.method = method;
    return in;
}

// Built once by a lambda called on the spot. It ends with the "[Results 1]" header and holds no
// records, and tests that need a variant edit their own copy.
const std::string kSpmcText = [] {
    pxc::testing::SavedExperiment saved;
    saved.matrix = "C:/data/m.txt";
    return saved.text();
}();

TEST(ExperimentFile, WritesTheSixteenLinesOfEachMethod) {
    ScratchDir dir;
    std::string error;
    const std::string path = dir.path + "/spmc.txt";
    ASSERT_TRUE(pxc::writeExperimentFile(path, sample(pxc::Method::Superparamagnetic), error)) << error;
    EXPECT_EQ(readFile(path), kSpmcText);

    std::string sc = kSpmcText;
    // Replaces from the method line to the end of the text. The two methods differ in two lines
    // only: the method name, and the results header, which has no number for the sequential one.
    sc.replace(sc.find("Superparamagnetic Clustering\n[Results 1]"), std::string::npos,
               "Sequential Clustering\n[Results]\n");
    EXPECT_EQ(pxc::experimentFileText(sample(pxc::Method::Sequential)), sc);
}

TEST(ExperimentFile, KeepsTextsVerbatimAndReadsThemBackByteForByte) {
    ScratchDir dir;
    std::string error;
    pxc::ExperimentInput in = sample(pxc::Method::Sequential);
    // Both texts would change if they passed through a number: "0.70" would come back as "0.7" and
    // " 5" without its blank. The file has to keep what was typed.
    in.params[pxc::P_schwelle] = "0.70";
    in.params[pxc::P_knear] = " 5";
    // Blanks in the folder and in the file name: the path is a whole line, not a word that ends at
    // the first blank.
    in.matrixPath = dir.path + "/a folder/m x.txt";
    const std::string path = dir.path + "/exp.txt";
    ASSERT_TRUE(pxc::writeExperimentFile(path, in, error)) << error;

    pxc::ExperimentInput back;
    std::vector<std::string> lines;
    ASSERT_TRUE(pxc::readExperimentFile(path, back, &lines, error)) << error;
    EXPECT_EQ(back.params, in.params);
    EXPECT_EQ(back.matrixPath, in.matrixPath);
    EXPECT_EQ(back.method, pxc::Method::Sequential);
    ASSERT_EQ(lines.size(), 16u);
    // Writing out what was read gives the same bytes, so reading and saving an experiment does not
    // alter it.
    EXPECT_EQ(pxc::experimentFileText(back), readFile(path));
}

TEST(ExperimentFile, ReplacesAnEarlierFileWithResults) {
    ScratchDir dir;
    std::string error;
    const std::string path = dir.path + "/exp.txt";
    // The earlier file is longer than the new one, so any record that survives the write shows up
    // in the comparison.
    writeFile(path, std::string(kSpmcText) + "0.000000 100\n[Results 2]\n1 1\n");
    ASSERT_TRUE(pxc::writeExperimentFile(path, sample(pxc::Method::Superparamagnetic), error));
    EXPECT_EQ(readFile(path), kSpmcText);
}

TEST(ExperimentFile, UnwritableTargetGivesAClearErrorAndKeepsWhatWasThere) {
    ScratchDir dir;
    std::string error;
    EXPECT_FALSE(pxc::writeExperimentFile(dir.path + "/no/such/folder/e.txt",
                                          sample(pxc::Method::Sequential), error));
    EXPECT_NE(error.find("cannot be written"), std::string::npos) << error;

    // The first target has "folder" in its path, so a message left over from it could satisfy the
    // search for "folder" below.
    error.clear();
    // Here the target is itself an existing folder, which needs its own message.
    EXPECT_FALSE(pxc::writeExperimentFile(dir.path, sample(pxc::Method::Sequential), error));
    EXPECT_NE(error.find("folder"), std::string::npos) << error;

    // Only the file is read-only; its folder stays writable. Renaming a new file over it would
    // therefore succeed, so a writer that replaces by renaming has to look at the mode of the old
    // file first.
    if (geteuid() != 0) {  // root may write anywhere
        const std::string kept = dir.path + "/kept.txt";
        writeFile(kept, "old");
        chmod(kept.c_str(), 0444);
        EXPECT_FALSE(pxc::writeExperimentFile(kept, sample(pxc::Method::Sequential), error));
        EXPECT_EQ(readFile(kept), "old");
    }
}

TEST(ExperimentFile, ReadsAnyLineEndsAndEncodings) {
    ScratchDir dir;
    std::string crlf, cr, utf16;
    for (char c : std::string(kSpmcText)) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        cr += c == '\n' ? '\r' : c;
    }
    utf16 = "\xFF\xFE";
    // Each ASCII character becomes its byte followed by a zero byte, after the little-endian mark
    // FF FE. The zero is added as a char, since a string literal would end at it.
    for (char c : crlf) utf16 += std::string(1, c) + '\0';
    for (const std::string& bytes : {crlf, cr, "\xEF\xBB\xBF" + std::string(kSpmcText), utf16}) {
        const std::string path = dir.path + "/e.txt";
        writeFile(path, bytes);
        pxc::ExperimentInput in;
        std::string error;
        ASSERT_TRUE(pxc::readExperimentFile(path, in, nullptr, error)) << error;
        EXPECT_EQ(in.params, pxc::defaultParameterTexts());
        EXPECT_EQ(in.matrixPath, "C:/data/m.txt");
        EXPECT_EQ(in.method, pxc::Method::Superparamagnetic);
        // The text kept for the records (mapped, or decoded from UTF-16) is the text
        // every reader sees.
        pxc::ExperimentFileText file;
        pxc::ExperimentInput kept;
        ASSERT_TRUE(file.read(path, kept, error)) << error;
        EXPECT_EQ(kept.params, in.params);
        EXPECT_EQ(kept.matrixPath, in.matrixPath);
        std::string text;
        ASSERT_TRUE(pxc::readTextFile(path, text, error)) << error;
        // Both ways of reading must agree on the text whatever the encoding, because records are
        // read from the kept text.
        EXPECT_EQ(file.text(), text);
        EXPECT_FALSE(file.changed());
    }
}

TEST(ExperimentFile, MethodLineMustMatchExactly) {
    ScratchDir dir;
    std::string text = kSpmcText;
    // The replacement has the same 28 characters and differs only in the case of the two initials,
    // so nothing else in the file moves.
    text.replace(text.find("Superparamagnetic Clustering"), 28, "superparamagnetic clustering");
    writeFile(dir.path + "/e.txt", text);
    pxc::ExperimentInput in;
    std::string error;
    // An unknown method does not make the file unreadable: reading succeeds with Method::None, and
    // methodLine keeps the text that was found.
    ASSERT_TRUE(pxc::readExperimentFile(dir.path + "/e.txt", in, nullptr, error));
    EXPECT_EQ(in.method, pxc::Method::None);
    EXPECT_EQ(in.methodLine, "superparamagnetic clustering");
}

TEST(ExperimentFile, ShortOrMissingFilesAreRefused) {
    ScratchDir dir;
    std::string text = kSpmcText;
    // Fifteen lines (no results header) are enough; fourteen are not.
    const std::string fifteen = text.substr(0, text.find("[Results 1]"));
    const std::string fourteen = text.substr(0, text.find("Superparamagnetic"));
    writeFile(dir.path + "/15.txt", fifteen);
    writeFile(dir.path + "/14.txt", fourteen);
    pxc::ExperimentInput in;
    std::string error;
    EXPECT_TRUE(pxc::readExperimentFile(dir.path + "/15.txt", in, nullptr, error)) << error;
    EXPECT_FALSE(pxc::readExperimentFile(dir.path + "/14.txt", in, nullptr, error));
    EXPECT_NE(error.find("14 lines"), std::string::npos) << error;
    EXPECT_FALSE(pxc::readExperimentFile(dir.path + "/none.txt", in, nullptr, error));
    EXPECT_NE(error.find("none.txt"), std::string::npos) << error;
    // The same messages when the text is kept for the records.
    writeFile(dir.path + "/empty.txt", "");
    for (const char* name : {"/14.txt", "/none.txt", "/empty.txt"}) {
        std::string kept;
        pxc::ExperimentFileText file;
        // Overwrites error with the message of the plain reader, which is then the expected text
        // for the kept one. Its return value does not matter here.
        pxc::readExperimentFile(dir.path + name, in, nullptr, error);
        EXPECT_FALSE(file.read(dir.path + name, in, kept)) << name;
        EXPECT_EQ(kept, error) << name;
    }
}

TEST(ExperimentFile, ExamplesAreFreshExperimentsOnTheirMatrices) {
    struct Example { const char* file; pxc::Method method; const char* matrix; };
    // The matrix names have no folder, and the reader must return them as written, not joined to
    // the folder of the experiment.
    for (const Example& e : {Example{"sc_three_groups.txt", pxc::Method::Sequential, "three_groups_60.txt"},
                             Example{"spmc_four_groups.txt", pxc::Method::Superparamagnetic, "four_groups_300.txt"}}) {
        pxc::ExperimentInput in;
        std::vector<std::string> lines;
        std::string error;
        ASSERT_TRUE(pxc::readExperimentFile(std::string(PXC_SOURCE_DIR) + "/examples/" + e.file, in, &lines, error))
            << error;
        // Sixteen lines end at the results header, so an example that was run and saved with its
        // records would fail here.
        EXPECT_EQ(lines.size(), 16u) << e.file;
        EXPECT_EQ(in.method, e.method) << e.file;
        EXPECT_EQ(in.matrixPath, e.matrix) << e.file;
        // An empty report means that every parameter text is accepted as a number.
        EXPECT_EQ(pxc::numberReport(in.params), "") << e.file;
    }
}

}  // namespace
