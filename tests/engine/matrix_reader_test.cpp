// Reading matrix text: the quick conversion of usual tokens must give bit for bit what
// the general parser gives, and line counting must see line ends that straddle reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "engine/MatrixReader.h"
#include "engine_fixtures.h"

namespace pxc {
namespace {

// The rule for one token, written directly with the general parser.
double generalParse(const std::string& token) {
    const char* first = token.data();
    const char* last = first + token.size();
    if (first != last && *first == '+') {
        ++first;
        if (first != last && (*first == '-' || *first == '+')) return 0.0;
    }
    double value = 0.0;
    if (std::from_chars(first, last, value).ec != std::errc()) return 0.0;
    return value;
}

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(MatrixTokenTest, EveryTokenReadsAsTheGeneralParserReadsIt) {
    const char* const fixed[] = {
        "0", "-0", "+0", "0.0", "5.", ".5", "-.5", ".", "-", "+", "+-1", "-+1", "1e", "1e+",
        "1e+x", "1.5abc", "1e5x", "1e22", "1e23", "1e-22", "1e-23", "9007199254740992",
        "9007199254740993", "123456789012345678", "1234567890123456789", "0.000000000000000000001",
        "1.7976931348623157e308", "1e309", "4.9e-324", "1e-400", "0e999999", "inf", "-nan",
        "0x1A", "00012.50", "1.23457e+06", "3.14159e-05", "1000000", "999999.9999999999",
    };
    for (const char* token : fixed) {
        const std::string text = token;
        EXPECT_TRUE(sameBits(parseMatrixToken(text.data(), text.data() + text.size()), generalParse(text)))
            << token;
    }
    // Random distances in the forms a matrix file holds: %g, full precision, exponents.
    std::mt19937_64 engine(11);
    std::uniform_real_distribution<double> magnitude(-30.0, 30.0);
    const char* const formats[] = {"%g", "%.17g", "%.6e", "%.3f", "%.12g", "%.15e"};
    char token[64];
    for (int k = 0; k < 200000; ++k) {
        const double value = std::pow(10.0, magnitude(engine)) * (k % 7 == 0 ? -1 : 1);
        std::snprintf(token, sizeof token, formats[k % 6], value);
        const std::string text = token;
        const double got = parseMatrixToken(text.data(), text.data() + text.size());
        if (!sameBits(got, generalParse(text))) {
            ADD_FAILURE() << text;
            break;
        }
    }
}

TEST(MatrixReaderTest, CarriageReturnAndLineFeedAcrossReadsAreOneLineEnd) {
    testing::ScratchDir dir;
    const std::string path = dir.file("m.txt");
    // The CR is the last byte of the first read of 1 MiB, its LF the first of the next.
    std::string text(std::size_t(1) << 20, '1');
    for (std::size_t k = 1000; k + 1 < text.size(); k += 1000) text[k] = '\n';
    text.back() = '\r';
    text += "\n2 3\n4";
    const long long lfBefore = static_cast<long long>(std::count(text.begin(), text.end() - 7, '\n'));
    testing::writeFile(path, text);
    EXPECT_EQ(countMatrixLines(path), lfBefore + 3);
}

TEST(MatrixReaderTest, UtfEightMarkIsNoPartOfTheFirstNumber) {
    testing::ScratchDir dir;
    const std::string path = dir.file("m.txt");
    testing::writeFile(path, "\xEF\xBB\xBF" "2.5 1\n1 0\n");
    MatrixNumberStream matrix(path);
    EXPECT_EQ(matrix.next(), 2.5);
    EXPECT_EQ(matrix.next(), 1.0);
}

}  // namespace
}  // namespace pxc
