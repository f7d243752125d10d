// The matrix read on several threads against the one-thread stream of numbers: the
// same number of points, bit for bit the same graph (K, durchabst, edge distances)
// and the same rows, whatever the line ends and however the tokens are spread over
// the lines.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/MatrixReader.h"
#include "engine/NeighbourGraph.h"
#include "engine/RunMatrix.h"
#include "engine/TextLines.h"
#include "engine_fixtures.h"

namespace pxc {
namespace {

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The run's reading as it was on one thread: count the lines, then stream the numbers.
struct Streamed {
    long long NP = 0;
    NeighbourGraph graph;
    std::vector<std::vector<double>> rows;
};

Streamed streamedReference(const std::string& path, int knear) {
    Streamed m;
    m.NP = countMatrixLines(path);
    const int NP = static_cast<int>(m.NP);
    NeighbourGraphBuilder builder(NP, knear);
    MatrixNumberStream stream(path);
    std::vector<double> ab(static_cast<std::size_t>(NP));
    for (int i = 0; i < NP; ++i) {
        stream.readRow(ab);
        m.rows.push_back(ab);
        builder.addRow(i, ab);
    }
    m.graph = builder.finish();
    return m;
}

void expectSameGraph(const NeighbourGraph& g, const NeighbourGraph& w, const std::string& what) {
    EXPECT_EQ(g.NP, w.NP) << what;
    EXPECT_EQ(g.offsets, w.offsets) << what;
    EXPECT_EQ(g.neighbours, w.neighbours) << what;
    ASSERT_EQ(g.distances.size(), w.distances.size()) << what;
    for (std::size_t k = 0; k < g.distances.size(); ++k)
        ASSERT_TRUE(sameBits(g.distances[k], w.distances[k])) << what << " edge " << k;
    EXPECT_TRUE(sameBits(g.K, w.K)) << what;
    EXPECT_TRUE(sameBits(g.durchabst, w.durchabst)) << what << ": " << g.durchabst << " " << w.durchabst;
}

void expectSameMatrix(const RunMatrix& got, const Streamed& want, bool rows, const std::string& what) {
    ASSERT_EQ(got.NP, want.NP) << what;
    expectSameGraph(got.graph, want.graph, what);
    if (!rows) return;
    ASSERT_EQ(got.rows.size(), want.rows.size()) << what;
    for (std::size_t i = 0; i < got.rows.size(); ++i)
        for (std::size_t j = 0; j < want.rows[i].size(); ++j)
            ASSERT_TRUE(sameBits(got.rows[i][j], want.rows[i][j])) << what << " row " << i << " col " << j;
}

// A symmetric matrix with ties and values in several text forms, as tokens by row.
std::vector<std::vector<std::string>> matrixTokens(int n, unsigned seed) {
    std::mt19937 engine(seed);
    std::uniform_int_distribution<int> pick(0, 99);
    std::vector<std::vector<std::string>> rows(n, std::vector<std::string>(n));
    const char* const forms[] = {"%g", "%.17g", "%.3e", "+%.4f"};
    for (int i = 0; i < n; ++i)
        for (int j = i; j < n; ++j) {
            char text[64];
            const int r = pick(engine);
            const double d = i == j ? 0.0 : (r < 20 ? 2.5 : r * 0.731 + 0.1 * (j % 7));  // 2.5: many ties
            std::snprintf(text, sizeof text, forms[(i + j) % 4], d);
            rows[i][j] = rows[j][i] = text;
        }
    return rows;
}

// Joins the tokens: `separator` between the values of a row, `lineEnd` after each row
// (none after the last when `finalEnd` is false).
std::string layout(const std::vector<std::vector<std::string>>& rows, const std::string& separator,
                   const std::string& lineEnd, bool finalEnd) {
    std::string text;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t j = 0; j < rows[i].size(); ++j) text += (j ? separator : "") + rows[i][j];
        if (i + 1 < rows.size() || finalEnd) text += lineEnd;
    }
    return text;
}

// The tokens of all rows, `perLine` to a line, over exactly as many lines as rows:
// rows of uneven length, the values still in row order.
std::string uneven(const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::string> tokens;
    for (const auto& row : rows) tokens.insert(tokens.end(), row.begin(), row.end());
    const std::size_t n = rows.size();
    std::string text;
    std::size_t k = 0;
    for (std::size_t line = 0; line < n; ++line) {
        // Lines of n - 1, n + 1, n - 1, ... tokens; the last line takes the rest.
        const std::size_t count = line + 1 == n ? tokens.size() - k : (line % 2 ? n + 1 : n - 1);
        for (std::size_t t = 0; t < count && k < tokens.size(); ++t) text += (t ? " " : "") + tokens[k++];
        text += "\n";
    }
    return text;
}

TEST(SplitReaderTest, PiecesEndAtLineEndsAndKeepCrLfWhole) {
    const std::string texts[] = {"a\r\nbb\r\nccc\r\nd", "a\rb\rc\r", "a\nb\r\nc\rd\n\n\ne", "abc", "", "\r\n\r\n"};
    for (const std::string& text : texts)
        for (int parts = 1; parts <= 7; ++parts) {
            const std::vector<std::string_view> pieces = splitAtLineEnds(text, parts);
            std::string joined;
            long lines = 0;
            for (std::size_t k = 0; k < pieces.size(); ++k) {
                joined += std::string(pieces[k]);
                lines += forEachLine(pieces[k], [](std::string_view) { return true; });
                if (k + 1 < pieces.size()) {
                    const char last = pieces[k].back();
                    EXPECT_TRUE(last == '\n' || last == '\r') << parts;
                    // A CR LF is never cut between its two bytes.
                    EXPECT_FALSE(last == '\r' && pieces[k + 1].front() == '\n') << parts;
                }
            }
            EXPECT_EQ(joined, text) << parts;
            EXPECT_EQ(lines, forEachLine(text, [](std::string_view) { return true; })) << parts;
        }
}

TEST(SplitReaderTest, SplitReadingGivesTheStreamsPointsGraphAndRows) {
    const auto rows = matrixTokens(37, 5);
    auto withLastRowShort = rows;
    withLastRowShort.back().pop_back();  // one number short: the stream reads 0 for it
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"blanks, LF", layout(rows, " ", "\n", true)},
        {"tabs, CR LF", layout(rows, "\t", "\r\n", true)},
        {"CR only", layout(rows, " ", "\r", true)},
        {"no final line end", layout(rows, " ", "\n", false)},
        {"CR LF, no final line end", layout(rows, " ", "\r\n", false)},
        {"byte-order mark, runs of blanks", "\xEF\xBB\xBF" + layout(rows, "  \t ", "\n", true)},
        {"blanks around the values", layout(rows, " ", " \n ", true)},
        {"rows of uneven length", uneven(rows)},
        {"an empty line at the end", layout(rows, " ", "\n", true) + "\n"},
        {"a value short", layout(withLastRowShort, " ", "\n", true)},
        {"junk and unreadable tokens", "0 1.5abc x\n1.5 0 -\n+-2 3e 0\n"},
        {"one point", "0\n"},
        {"empty lines only", "\n\n\n"},
        {"byte-order mark only", "\xEF\xBB\xBF"},
        {"empty file", ""},
    };
    testing::ScratchDir dir;
    const std::string path = dir.file("m.txt");
    for (const Case& c : cases) {
        testing::writeFile(path, c.text);
        for (int knear : {1, 5, 70}) {
            const Streamed want = streamedReference(path, knear);
            for (int threads = 1; threads <= 4; ++threads)
                for (bool keepRows : {false, true}) {
                    RunMatrixSettings settings;
                    settings.knear = knear;
                    settings.keepRows = keepRows;
                    settings.threads = threads;
                    expectSameMatrix(readRunMatrix(path, settings), want, keepRows,
                                     std::string(c.what) + ", knear " + std::to_string(knear) + ", threads " +
                                         std::to_string(threads));
                }
        }
    }
}

TEST(SplitReaderTest, NodeGraphsPickedOnSeveralThreadsEqualOneThread) {
    const auto tokens = matrixTokens(300, 9);
    std::vector<std::vector<double>> rows(300, std::vector<double>(300));
    for (int i = 0; i < 300; ++i)
        for (int j = 0; j < 300; ++j) rows[i][j] = std::stod(tokens[i][j]);
    for (int knear : {5, 80}) {
        const RowFiller fill = [&](int q, std::vector<double>& ab) { ab = rows[q]; };
        const NeighbourGraph one = buildNeighbourGraph(300, knear, 1, fill);
        for (int threads : {2, 3, 0})
            expectSameGraph(buildNeighbourGraph(300, knear, threads, fill), one, "threads " + std::to_string(threads));
    }
}

}  // namespace
}  // namespace pxc
