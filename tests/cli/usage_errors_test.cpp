// Usage errors of every pxc command: the refused word, the text and exit status 2, the
// usage after it on stderr, nothing on stdout and nothing written.
#include <string>
#include <vector>

#include "cli_fixtures.h"

namespace pxc::testing {
namespace {

struct UsageCase {
    const char* args;
    const char* firstLine;  // the first line on stderr
};

class UsageErrors : public ::testing::TestWithParam<UsageCase> {};

TEST_P(UsageErrors, AreRefusedWithTheCommandsUsage) {
    const CliScratch scratch;
    const UsageCase& c = GetParam();
    const CommandResult result = scratch.pxc(c.args);
    EXPECT_EQ(result.status, 2) << c.args;
    EXPECT_EQ(result.out, "") << c.args;
    const std::string expected = std::string(c.firstLine) + "\n\nusage: pxc ";
    EXPECT_EQ(result.err.substr(0, expected.size()), expected) << c.args;
}

const std::vector<UsageCase> kCases = {
    {"run", "pxc run: expected one experiment file"},
    {"run a.txt b.txt --bogus", "pxc run: expected one experiment file"},
    {"run --bogus a.txt b.txt", "pxc run: unknown option '--bogus'"},
    {"run - ", "pxc run: unknown option '-'"},
    {"run \"$(printf 'x\\033y')\" -$(printf '\\033')", "pxc run: unknown option '-\\x1B'"},
    {"run ''", "pxc run: expected one experiment file"},
    {"evaluate", "pxc evaluate: expected an experiment file and optionally a temperature"},
    {"evaluate a b c --force", "pxc evaluate: expected an experiment file and optionally a temperature"},
    {"report --force", "pxc report: expected one experiment file"},
    {"report a b", "pxc report: expected one experiment file"},
    {"suggest", "pxc suggest: expected one experiment file"},
    {"suggest a --force", "pxc suggest: expected one experiment file"},
    {"check", "pxc check: expected one matrix file"},
    {"check a b", "pxc check: expected one matrix file"},
    {"summary", "pxc summary: expected one or more experiment files"},
    {"map", "pxc map: expected an experiment or matrix file and optionally -o CSV"},
    {"map --force", "pxc map: expected an experiment or matrix file and optionally -o CSV"},
    {"map a b", "pxc map: unexpected argument 'b'"},
    {"map a -o", "pxc map: unexpected argument '-o'"},
    {"map a -o x.csv --output y.csv", "pxc map: unexpected argument '--output'"},
    {"map a --bogus", "pxc map: unexpected argument '--bogus'"},
    {"map ''", "pxc map: unexpected argument ''"},
    {"generate a", "pxc generate: unexpected arguments"},
    {"generate --plain --plain", "pxc generate: unexpected arguments"},
    {"generate --force --force", "pxc generate: unexpected arguments"},
    {"generate -o", "pxc generate: unexpected arguments"},
    {"generate -o ''", "pxc generate: unexpected arguments"},
    {"generate -o a --output b", "pxc generate: unexpected arguments"},
    {"generate --bogus", "pxc generate: unexpected arguments"},
    {"distances", "pxc distances: expected a points file"},
    {"distances a b", "pxc distances: expected one points file"},
    {"distances a -o", "pxc distances: -o needs a value"},
    {"distances a --metric", "pxc distances: --metric needs a value"},
    {"distances a --metric nearest b", "pxc distances: unknown metric 'nearest' (euclidean|manhattan|chebyshev|"
                                       "cosine|correlation)"},
    {"distances --bogus", "pxc distances: unknown option '--bogus'"},
    {"distances -5", "pxc distances: unknown option '-5'"},
    {"labels", "pxc labels: expected an experiment file and, for a superparamagnetic run, a temperature"},
    {"labels a b c", "pxc labels: expected an experiment file and, for a superparamagnetic run, a temperature"},
    {"labels a b c --bogus", "pxc labels: unknown option '--bogus'"},
    {"labels a --min-size", "pxc labels: --min-size needs a value"},
    {"labels a --min-size -1", "pxc labels: --min-size needs a whole number of points, not '-1'"},
    {"labels a 0.05 --stable", "pxc labels: --stable takes clusters across temperatures: name no temperature with it"},
    {"labels a -o", "pxc labels: -o needs a value"},
    {"labels a -x", "pxc labels: unknown option '-x'"},
};

INSTANTIATE_TEST_SUITE_P(EveryCommand, UsageErrors, ::testing::ValuesIn(kCases));

// Words that look like options but are taken as they are.
TEST(UsageWords, NumbersAndADashAreWordsWhereACommandTakesThem) {
    const CliScratch scratch;
    // A temperature may start with '-'; the experiment file is then what is missing.
    for (const char* args : {"labels nowhere.txt -0.5", "labels nowhere.txt -.5", "evaluate nowhere.txt --bogus",
                             "distances -", "report -x"}) {
        const CommandResult result = scratch.pxc(args);
        EXPECT_EQ(result.status, 1) << args << "\n" << result.err;
    }
}

}  // namespace
}  // namespace pxc::testing
