// The check made while the matrix is read for a run, on several threads: the same
// verdict, line, value and message as the check on its own, the first fault in file
// order wherever the ranges of the threads begin; for a valid file the matrix the
// run reads without the check.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "engine/RunMatrix.h"
#include "files/MatrixCheck.h"
#include "temp_file.h"

namespace {

using pxc::testing::TempFile;

// n x n values |i - j| + 0.5 (0 on the diagonal), blank-separated, LF line ends.
std::string square(int n, const std::string& lineEnd = "\n") {
    std::string text;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            text += j ? " " : "";
            text += i == j ? "0" : std::to_string(std::abs(i - j)) + ".5";
        }
        text += lineEnd;
    }
    return text;
}

// `text` with line `line` (1-based) replaced.
std::string withLine(const std::string& text, int line, const std::string& replacement) {
    std::size_t begin = 0;
    for (int k = 1; k < line; ++k) begin = text.find('\n', begin) + 1;
    const std::size_t end = text.find('\n', begin);
    return text.substr(0, begin) + replacement + text.substr(end);
}

// Line `line` of square(n) with value `column` (1-based) replaced by `value`.
std::string squareLine(int n, int line, int column, const std::string& value) {
    std::string text;
    for (int j = 0; j < n; ++j) {
        text += j ? " " : "";
        const int i = line - 1;
        text += j + 1 == column ? value : i == j ? "0" : std::to_string(std::abs(i - j)) + ".5";
    }
    return text;
}

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(CheckedReadTest, VerdictAndFaultAreTheChecksWhateverTheThreads) {
    const std::string s12 = square(12);
    const std::string cases[] = {
        s12,
        square(12, "\r\n"),
        square(12, "\r"),
        s12.substr(0, s12.size() - 1),  // no final line end
        "\xEF\xBB\xBF" + s12,
        "0\t1\t2\r\n1\t0\t3\r\n2\t3\t0\r\n",
        "0\t 1\n  1\t0\n",
        "0 1\n1 x\n",
        withLine(s12, 9, squareLine(12, 9, 4, "abc")),
        withLine(s12, 2, squareLine(12, 2, 12, "1e309")),
        withLine(s12, 11, squareLine(12, 11, 1, "0x1p3")),
        withLine(s12, 7, squareLine(12, 7, 3, "")),                 // two blanks
        withLine(s12, 4, "0 1 2"),                                   // short line
        withLine(withLine(s12, 4, "0 1 2"), 9, squareLine(12, 9, 2, "x")),  // count fault first
        withLine(withLine(s12, 9, "0 1 2"), 4, squareLine(12, 4, 2, "x")),  // value fault first
        withLine(s12, 12, squareLine(12, 12, 12, "1 13")),           // one value too many
        withLine(s12, 1, "0 1"),                                     // first line short
        s12 + "\n",                                                  // empty last line
        s12.substr(0, s12.rfind('\n', s12.size() - 2) + 1),          // a line missing
        "0 1 \n1 0\n",
        "",
        "\n",
        "\xEF\xBB\xBF",
        "0\n",
        std::string("\xFF\xFE" "0\0\n\0", 6),
    };
    for (const std::string& bytes : cases) {
        TempFile file(bytes);
        const pxc::MatrixCheckResult want = pxc::checkMatrixFile(file.path);
        for (int threads = 1; threads <= 5; ++threads) {
            pxc::RunMatrixSettings settings;
            settings.threads = threads;
            const pxc::CheckedMatrixRead read = pxc::checkAndReadMatrix(file.path, settings);
            const pxc::MatrixCheckResult& got = read.check;
            const std::string what = "'" + bytes.substr(0, 40) + "...', threads " + std::to_string(threads);
            EXPECT_EQ(got.status, want.status) << what << ": " << got.reason() << " / " << want.reason();
            EXPECT_EQ(got.reason(), want.reason()) << what;
            EXPECT_EQ(got.rows, want.rows) << what;
            EXPECT_EQ(got.line, want.line) << what;
            EXPECT_EQ(got.column, want.column) << what;
            EXPECT_EQ(got.value, want.value) << what;
            EXPECT_EQ(got.valueCount, want.valueCount) << what;
            if (!got.valid()) continue;
            // The values of a valid file are those the run reads without the check.
            settings.keepRows = true;
            const pxc::CheckedMatrixRead kept = pxc::checkAndReadMatrix(file.path, settings);
            const pxc::RunMatrix plain = pxc::readRunMatrix(file.path, settings);
            EXPECT_EQ(kept.lines, plain.NP) << what;
            EXPECT_EQ(kept.matrix.NP, plain.NP) << what;
            EXPECT_EQ(kept.matrix.graph.neighbours, plain.graph.neighbours) << what;
            EXPECT_EQ(kept.matrix.graph.distances, plain.graph.distances) << what;
            EXPECT_TRUE(sameBits(kept.matrix.graph.durchabst, plain.graph.durchabst)) << what;
            ASSERT_EQ(kept.matrix.rows.size(), static_cast<std::size_t>(plain.NP)) << what;
            ASSERT_EQ(plain.rows.size(), static_cast<std::size_t>(plain.NP)) << what;
            for (std::size_t i = 0; i < plain.rows.size(); ++i)
                EXPECT_EQ(std::memcmp(kept.matrix.rows[i], plain.rows[i], plain.NP * sizeof(double)), 0) << what;
        }
    }
}

TEST(CheckedReadTest, LinesBeyondThePointLimitAreCountedNotRead) {
    std::string text;
    for (int i = 0; i < 5003; ++i) text += i == 4 ? "x\n" : "1\n";
    TempFile file(text);
    for (int threads = 1; threads <= 3; ++threads) {
        pxc::RunMatrixSettings settings;
        settings.threads = threads;
        EXPECT_EQ(pxc::checkAndReadMatrix(file.path, settings).lines, 5003);
    }
    TempFile utf16(std::string("\xFF\xFE" "0\0\n\0", 6));
    EXPECT_EQ(pxc::checkAndReadMatrix(utf16.path, {}).lines, 2);  // as the run counts the bytes
    const pxc::CheckedMatrixRead missing = pxc::checkAndReadMatrix("/nonexistent/pxc/m.txt", {});
    EXPECT_EQ(missing.check.status, pxc::MatrixStatus::NotOpened);
    EXPECT_EQ(missing.check.reason(), pxc::checkMatrixFile("/nonexistent/pxc/m.txt").reason());
}

}  // namespace
