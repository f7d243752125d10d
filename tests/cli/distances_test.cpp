// pxc distances: feature tables in every accepted layout against distances computed
// here, the refusals (each naming its line, none leaving a file), and replacing.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "cli_fixtures.h"

namespace pxc {
namespace {

using testing::CliScratch;
using Rows = std::vector<std::vector<double>>;

// Distances computed here, straight from the definitions.
double distance(const std::vector<double>& a, const std::vector<double>& b, const std::string& metric) {
    // The first loop gathers what euclidean and chebyshev return, plus the means that correlation
    // needs. A metric name that matches none of the branches ends in the formula at the bottom, so
    // correlation is the fall-through case. Both rows must have the same length, because b is
    // indexed up to the size of a.
    double sum = 0, dot = 0, na = 0, nb = 0, biggest = 0, ma = 0, mb = 0;
    for (std::size_t f = 0; f < a.size(); ++f) {
        sum += (a[f] - b[f]) * (a[f] - b[f]);  // Euclidean: the same order as the program
        biggest = std::max(biggest, std::fabs(a[f] - b[f]));
        ma += a[f] / a.size();
        mb += b[f] / b.size();
    }
    if (metric == "euclidean") return std::sqrt(sum);
    if (metric == "chebyshev") return biggest;
    if (metric == "manhattan") {
        double total = 0;
        for (std::size_t f = 0; f < a.size(); ++f) total += std::fabs(a[f] - b[f]);
        return total;
    }
    // Cosine is correlation without centring: with both means set to 0 the next loop multiplies
    // the raw values. For (1,0) and (1,1) dot is 1, na is 1 and nb is 2, which gives 1 -
    // 1/sqrt(2), about 0.293.
    if (metric == "cosine") ma = mb = 0;
    for (std::size_t f = 0; f < a.size(); ++f) {
        dot += (a[f] - ma) * (b[f] - mb);
        na += (a[f] - ma) * (a[f] - ma);
        nb += (b[f] - mb) * (b[f] - mb);
    }
    // A row whose values, centred for correlation, are all 0 makes this 0/0 and the result NaN, so
    // the tables compared with this function must not hold such rows.
    return 1 - dot / std::sqrt(na * nb);
}

// Takes the rows by value and rescales that copy column by column, so the caller's rows stay
// usable as the unscaled items. rows[0] is read at once, so there must be at least one row.
Rows standardized(Rows rows) {
    const std::size_t n = rows.size();
    for (std::size_t f = 0; f < rows[0].size(); ++f) {
        double mean = 0, var = 0;
        for (const auto& r : rows) mean += r[f];
        mean /= n;
        for (const auto& r : rows) var += (r[f] - mean) * (r[f] - mean);
        // The divisor n - 1 gives the sample deviation. A column holding 1 and 3 has mean 2, var 2
        // and sd sqrt(2), and becomes -0.707 and 0.707.
        const double sd = std::sqrt(var / (n - 1));
        // A column without spread becomes 0 for every item instead of being divided by 0, and so
        // adds nothing to a distance.
        for (auto& r : rows) r[f] = sd > 0 ? (r[f] - mean) / sd : 0;
    }
    return rows;
}

// Turns the written matrix back into numbers, one row for each line; an empty line gives an empty
// row. strtod skips the blanks before a number, so no separate splitting is needed.
Rows readMatrix(const std::string& text) {
    Rows rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        rows.emplace_back();
        const char* p = line.c_str();
        for (char* end; *p; p = end) {
            // The value is stored before the check that something was read. A blank at the end of
            // a line therefore adds a 0, the row gets one value too many, and the row-size check
            // in the table test fails.
            rows.back().push_back(std::strtod(p, &end));
            // strtod leaves end at p when it finds no number. Without this break p would stop
            // advancing and the loop would not end.
            if (end == p) break;
        }
    }
    return rows;
}

// One table and what must come of it: text becomes the points file, options goes on the command
// line, and metric picks the formula in distance() for the expected values. options and metric
// have to agree, since nothing derives one from the other.
struct TableCase {
    const char* name;
    std::string text;
    Rows items;  // what the table holds
    std::string options;
    std::string metric;
    // Does not scale anything: items must already hold the standardized values. It only moves a
    // euclidean case from bit equality to a tolerance.
    bool standardize;
};

// Most layouts write the same four items, so a case that fails alone points to how its layout is
// read and not to the arithmetic. The differences lie in the separator, column names, quotes,
// comments, blank lines, the byte order mark, line ends and a missing last newline.
std::vector<TableCase> tableCases() {
    const Rows three = {{1.5, -2, 0.25}, {0, 3e-3, 7}, {-4.125, 8, 1e3}, {2, 2, 2}};
    std::vector<std::string> wide(6);
    Rows many(6);
    for (int i = 0; i < 6; ++i)
        for (int f = 0; f < 40; ++f) {
            const double v = std::sin(i * 7.1 + f * 1.3) * (f + 1);
            many[i].push_back(v);
            char buffer[40];
            // Seventeen significant digits bring a double back exactly, which the bit for bit
            // comparison of this case relies on. The tab goes before every field but the first, so
            // no line ends in a separator. The longest such number has 24 characters, well within
            // the buffer.
            std::snprintf(buffer, sizeof buffer, "%s%.17g", f ? "\t" : "", v);
            wide[i] += buffer;
        }
    std::string wideText;
    for (const auto& line : wide) wideText += line + "\n";
    const std::string commaRows = "1.5,-2,0.25\n0,3e-3,7\n-4.125,8,1e3\n2,2,2\n";
    return {
        {"comma", commaRows, three, "", "euclidean", false},
        {"comma_header_crlf", "a,b,c\r\n1.5,-2,0.25\r\n0,3e-3,7\r\n-4.125,8,1e3\r\n2,2,2\r\n", three, "",
         "euclidean", false},
        {"semicolon_bom_comments", "\xEF\xBB\xBF# measured\n\nx;y;z\n1.5; -2; 0.25\n# again\n0;3e-3;7\n\n"
                                   "-4.125;8;1e3\n2;2;2\n", three, "", "euclidean", false},
        {"tab_header", "\"x\"\t\"y\"\t\"z\"\n1.5\t-2\t0.25\n0\t3e-3\t7\n-4.125\t8\t1e3\n2\t2\t2", three, "",
         "euclidean", false},
        {"blank_runs", "  1.5   -2 0.25\n0 3e-3    7  \n-4.125 8 1e3\n2  2  2\n", three, "", "euclidean", false},
        {"one_feature", "v\n3\n-1.5\n10\n", {{3}, {-1.5}, {10}}, "", "euclidean", false},
        {"many_features", wideText, many, "", "euclidean", false},
        {"standardized", commaRows, standardized(three), "--standardize", "euclidean", true},
        {"manhattan", commaRows, three, "--metric manhattan", "manhattan", false},
        {"chebyshev", commaRows, three, "--metric chebyshev", "chebyshev", false},
        {"cosine", commaRows, three, "--metric cosine", "cosine", false},
        {"correlation_standardized", commaRows, standardized(three), "--metric correlation --standardize",
         "correlation", true},
    };
}

// Each case gets its own scratch folder and goes through the whole path: write the table, convert
// it, let pxc check accept the result, then compare every entry with distance(). The output name
// is not given, so the test also fixes that points.csv leads to points_distances.txt.
TEST(PxcDistances, TablesGiveTheDistancesOfTheirItems) {
    for (const TableCase& c : tableCases()) {
        SCOPED_TRACE(c.name);
        CliScratch dir;
        dir.write("points.csv", c.text);
        const auto r = dir.pxc("distances points.csv " + c.options);
        // A failed ASSERT leaves the whole test, not just this round of the loop, so the cases
        // after it do not run. It is needed here because the steps below read the matrix file.
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string matrix = dir.read("points_distances.txt");
        EXPECT_EQ(dir.pxc("check points_distances.txt").status, 0);
        const Rows values = readMatrix(matrix);
        // The sizes are asserted before any indexing; a matrix that is too small would otherwise
        // be read past its end.
        ASSERT_EQ(values.size(), c.items.size());
        for (std::size_t i = 0; i < c.items.size(); ++i) {
            ASSERT_EQ(values[i].size(), c.items.size());
            for (std::size_t j = 0; j < c.items.size(); ++j) {
                // The diagonal must be exactly 0. It is not taken from distance(), whose cosine
                // and correlation formulas can leave a rounding remainder for a row compared with
                // itself.
                const double expected = i == j ? 0.0 : distance(c.items[i], c.items[j], c.metric);
                // Standardising divides in another order than here, so only the plain
                // Euclidean cases can be compared bit for bit.
                if (c.metric == "euclidean" && !c.standardize)
                    EXPECT_EQ(values[i][j], expected) << i << "," << j;
                else
                    EXPECT_NEAR(values[i][j], expected, 1e-12 * std::max(1.0, std::fabs(expected)))
                        << i << "," << j;
                // Symmetry is required to the last bit, also in the cases where the values
                // themselves are compared with a tolerance.
                EXPECT_EQ(values[i][j], values[j][i]);
            }
        }
    }
}

// Values near the ends of the range of double are taken as they are: no square on the
// way overflows or vanishes.
TEST(PxcDistances, ExtremeValuesGiveTheirDistances) {
    // The expected distances are written out because distance() cannot supply them: 1e200 squared
    // is infinite in a double and 1e-200 squared is 0.
    struct Case {
        const char* name;
        std::string text;
        std::string options;
        double d12;  // the distance of the first two items
    };
    // The cosine cases compare the directions (1,1) and (1,0), so the distance is 1 - sqrt(0.5) at
    // either scale. Standardizing 1e308 and -1e308 gives 0.707 and -0.707, which are sqrt(2)
    // apart, although the plain difference of 2e308 exceeds the largest double. The correlation
    // rows are exact opposites with mean 0, so their correlation is -1 and their distance 2.
    const Case cases[] = {
        {"cosine_huge", "1e200,1e200\n1e200,0\n0,1e200\n", "--metric cosine", 1 - std::sqrt(0.5)},
        {"cosine_tiny", "1e-200,1e-200\n1e-200,0\n0,1e-200\n", "--metric cosine", 1 - std::sqrt(0.5)},
        {"standardized_largest", "1e308\n-1e308\n", "--standardize", std::sqrt(2.0)},
        {"euclidean_huge", "1e300 0\n0 1e300\n", "", std::sqrt(2.0) * 1e300},
        {"euclidean_tiny", "1e-300 0\n0 1e-300\n", "", std::sqrt(2.0) * 1e-300},
        {"correlation_huge", "1e308 -1e308 0\n-1e308 1e308 0\n", "--metric correlation", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CliScratch dir;
        dir.write("p.csv", c.text);
        const auto r = dir.pxc("distances p.csv " + c.options);
        ASSERT_EQ(r.status, 0) << r.err;
        const Rows values = readMatrix(dir.read("p_distances.txt"));
        // The tolerance scales with the expected value. A fixed one would accept 0 in place of
        // 1.4e-300 and would be far below one rounding step at 1.4e300.
        EXPECT_NEAR(values[0][1], c.d12, 1e-15 * c.d12);
        EXPECT_EQ(values[0][1], values[1][0]);
    }
}

TEST(PxcDistances, ValuesAreWrittenInTheirShortestExactForm) {
    CliScratch dir;
    dir.write("p.txt", "0\n0.1\n0.30000000000000004\n1e20\n");
    ASSERT_EQ(dir.pxc("distances p.txt -o m.txt --metric chebyshev").status, 0);
    // With a single feature chebyshev is the plain difference, so the text shows how numbers are
    // written. 0.1 stays short, while 0.30000000000000004 - 0.1 needs all 17 digits to be read
    // back exactly. 1e20 - 0.1 rounds to 1e20.
    EXPECT_EQ(dir.read("m.txt"),
              "0 0.1 0.30000000000000004 1e+20\n"
              "0.1 0 0.20000000000000004 1e+20\n"
              "0.30000000000000004 0.20000000000000004 0 1e+20\n"
              "1e+20 1e+20 1e+20 0\n");
}

TEST(PxcDistances, RefusalsNameTheLineAndWriteNothing) {
    // One row over the limit of 5000. The line of column names is not an item, so the message must
    // say 5001.
    std::string tooMany = "x,y\n";
    for (int i = 0; i < 5001; ++i) tooMany += std::to_string(i) + ",1\n";
    // message is compared as the start of what follows "pxc distances: ", so an entry may stop
    // before the end of the real message.
    struct Case {
        const char* name;
        std::string text;
        std::string options;
        std::string message;
    };
    const Case cases[] = {
        {"field_count", "1,2\n3,4\n5\n", "", "p.csv: line 3, field 2: 1 field, but line 1 has 2"},
        {"extra_field", "# c\n1 2\n3 4 5\n", "", "p.csv: line 3, field 3: 3 fields, but line 2 has 2"},
        {"trailing_separator", "a,b\n1,2\n3,4,\n", "", "p.csv: line 3, field 3: 3 fields, but line 2 has 2"},
        {"word", "1;2\n3;x4\n", "", "p.csv: line 2, field 2: 'x4' is not a number"},
        {"decimal_comma", "1;2,5\n3;4,5\n", "", "p.csv: line 1, field 2: '2,5' is not a number"},
        {"header_count", "x y z\n1 2\n", "", "p.csv: line 2: 2 fields, but the column names on line 1 are 3"},
        {"empty_field_data", "1,2,3\n3,,5\n", "", "p.csv: line 2, field 2: empty field"},
        {"infinite", "1 2\ninf 3\n", "", "p.csv: line 2, field 1: 'inf' is not a finite number"},
        {"overflow", "1 2\n3 1e999\n", "", "p.csv: line 2, field 2: '1e999' is not a finite number"},
        {"nan", "1 2\n3 nan\n", "", "p.csv: line 2, field 2: 'nan' is not a finite number"},
        {"no_rows", "# nothing\n\n", "", "p.csv: no data rows"},
        {"header_only", "x,y\n", "", "p.csv: no data rows"},
        {"too_many", tooMany, "", "p.csv: 5001 items, more than the 5000"},
        {"overflow_distance", "1e308\n0\n-1e308\n", "",
         "p.csv: line 1: the distance to the item on line 3 is too large"},
        {"overflow_distance_manhattan", "1e308 1e308\n0 0\n", "--metric manhattan",
         "p.csv: line 1: the distance to the item on line 2 is too large"},
        {"empty_field_first_line", "1,,3\n4,5,6\n7,8,9\n", "", "p.csv: line 1, field 2: empty field"},
        {"empty_column_name", ",x,y\n1,2,3\n", "", "p.csv: line 1, field 1: empty column name"},
        {"names_and_numbers", "x,1\n2,3\n", "", "p.csv: line 1, field 1: 'x' is not a number"},
        {"hexadecimal", "1 2\n0x10 3\n", "", "p.csv: line 2, field 1: '0x10' is not a decimal number"},
        {"hexadecimal_first_line", "0x10,0x20\n1,2\n", "", "p.csv: line 1, field 1: '0x10' is not a decimal"},
        {"hexadecimal_float", "1 2\n3 0x1p-2\n", "", "p.csv: line 2, field 2: '0x1p-2' is not a decimal"},
        {"long_field", "1 2\n3 " + std::string(5000, 'z') + "\n", "",
         "p.csv: line 2, field 2: '" + std::string(40, 'z') + "...' (5000 bytes) is not a number"},
        {"control_bytes", "1,2\n3,\x1b]52;c;aGk=\x07\x1b[2J\n", "",
         "p.csv: line 2, field 2: '\\x1B]52;c;aGk=\\x07\\x1B[2J' is not a number"},
        {"cosine_zero", "1 2\n0 0\n", "--metric cosine", "p.csv: line 2: all features are 0"},
        {"correlation_flat", "1 2\n3 3\n", "--metric correlation", "p.csv: line 2: all features are equal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CliScratch dir;
        dir.write("p.csv", c.text);
        const auto r = dir.pxc("distances p.csv " + c.options);
        EXPECT_EQ(r.status, 1);
        // rfind with position 0 can match only at the very start, which makes this a test for a
        // prefix.
        EXPECT_EQ(r.err.rfind("pxc distances: " + c.message, 0), 0u) << r.err;
        // Exactly one newline means the refusal is a single line, with no usage text after it and
        // no line break carried over from the table.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_FALSE(std::filesystem::exists(dir.file("p_distances.txt")));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("")),
                                std::filesystem::directory_iterator()),
                  1);  // no temporary file left either
    }
}

// --columns reads only the columns it names, in its order: the matrix of the table
// without the others. A column of words is what it leaves out most often.
TEST(PxcDistances, ColumnsChooseWhatIsRead) {
    const std::string table = "a,b,c,species\n1,2,3,setosa\n4,6,3,versicolor\n0,0,9,setosa\n";
    struct Case {
        const char* columns;
        std::string same;  // the table whose every column gives the same matrix
    };
    // Names, numbers and ranges may be mixed, and blanks around an entry are ignored. "3,1-2"
    // reads column 3 first, then 1 and 2, so the row 1,2,3 becomes 3,1,2.
    const Case cases[] = {
        {"a,b,c", "1,2,3\n4,6,3\n0,0,9\n"},
        {"1-3", "1,2,3\n4,6,3\n0,0,9\n"},
        {"3,1-2", "3,1,2\n3,4,6\n9,0,0\n"},
        {" 1 , c ", "1,3\n4,3\n0,9\n"},
        {"b", "2\n6\n0\n"},
        {"2-2", "2\n6\n0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns);
        CliScratch dir;
        dir.write("p.csv", table);
        dir.write("same.csv", c.same);
        // The single quotes are for the shell: they keep the blanks of " 1 , c " in one argument.
        const auto r = dir.pxc(std::string("distances p.csv --columns '") + c.columns + "'");
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_EQ(dir.pxc("distances same.csv").status, 0);
        // Both files come from the program, so this checks the choice of columns alone; the
        // distances themselves are checked by the table test.
        EXPECT_EQ(dir.read("p_distances.txt"), dir.read("same_distances.txt"));
    }
    // Quoted column names are named without their quotes.
    CliScratch dir;
    dir.write("q.txt", "\"x\"\t\"y\"\n1\t2\n3\t5\n");
    EXPECT_EQ(dir.pxc("distances q.txt --columns y").status, 0);
    // Column y holds 2 and 5, so the distance is 3. Had x been read too, it would be sqrt(13).
    EXPECT_EQ(dir.read("q_distances.txt"), "0 3\n3 0\n");
}

// Two kinds of refusal are kept apart by status: 1 when the list does not fit the table, 2 when
// the list itself cannot be read, whatever the table holds.
TEST(PxcDistances, ColumnsThatAreNoneOfTheTableAreRefused) {
    const std::string table = "a,b,c,species\n1,2,3,setosa\n4,6,3,versicolor\n";
    struct Case {
        std::string text;
        std::string columns;  // shell words after --columns
        int status;
        std::string message;  // the start of stderr
    };
    // The advice to use --columns comes only when the option is absent, and it names the columns
    // that do hold numbers: 1-3 when the last is words, 1,3 when the middle one is. With --columns
    // 1-4 the same field is refused without the advice. The newline in each message makes the test
    // compare the whole first line.
    const Case cases[] = {
        {table, "", 1,
         "pxc distances: p.csv: line 2, field 4: 'setosa' is not a number; to leave that column out, name the "
         "columns to read with --columns (here --columns 1-3)\n"},
        {"x,name,y\n1,a,2\n", "", 1, "pxc distances: p.csv: line 2, field 2: 'a' is not a number; "
                                        "to leave that column out, name the columns to read with --columns "
                                        "(here --columns 1,3)\n"},
        {"name y z\na 1 2\n", "", 1, "pxc distances: p.csv: line 2, field 1: 'a' is not a number; "
                                       "to leave that column out, name the columns to read with --columns "
                                       "(here --columns 2-3)\n"},
        {table, "--columns 1-4", 1, "pxc distances: p.csv: line 2, field 4: 'setosa' is not a number\n"},
        {table, "--columns a,d", 1,
         "pxc distances: p.csv: line 1: no column is named 'd'; the columns are 'a', 'b', 'c', 'species'\n"},
        {table, "--columns 2,9", 1, "pxc distances: p.csv: line 2: --columns chooses column 9, but the line has 4 fields\n"},
        {table, "--columns 1-2,a", 1, "pxc distances: p.csv: column 1 ('a') is chosen twice in --columns\n"},
        {"1 2\n3 4\n", "--columns x", 1,
         "pxc distances: p.csv: --columns names the column 'x', but the table has no line of column names\n"},
        {table, "--columns 1,,2", 2, "pxc distances: --columns '1,,2': an empty entry in the column list\n"},
        {table, "--columns ''", 2, "pxc distances: --columns '': an empty entry in the column list\n"},
        {table, "--columns 3-1", 2, "pxc distances: --columns '3-1': the range '3-1' runs backwards\n"},
        {table, "--columns 0-2", 2, "pxc distances: --columns '0-2': columns are numbered from 1, not '0-2'\n"},
        {table, "--columns 99999999999999999999", 2,
         "pxc distances: --columns '99999999999999999999': no column '99999999999999999999'\n"},
        {table, "--columns", 2, "pxc distances: --columns needs a value\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns);
        CliScratch dir;
        dir.write("p.csv", c.text);
        const auto r = dir.pxc("distances p.csv " + c.columns);
        EXPECT_EQ(r.status, c.status);
        // Only the start is compared, so more text may follow the message. substr also copes with
        // a stderr shorter than the message, and a mismatch prints both texts.
        EXPECT_EQ(r.err.substr(0, c.message.size()), c.message);
        EXPECT_FALSE(std::filesystem::exists(dir.file("p_distances.txt")));
    }
}

// Items at distance 0 (a copied row) give a valid matrix and a warning on stderr.
TEST(PxcDistances, ItemsAtDistanceZeroAreAWarning) {
    struct Case {
        const char* options;
        std::string warning;
    };
    // Shared ending of the expected warnings, newline included, because stderr is compared as a
    // whole below.
    const std::string tail = "; the method never takes two points at distance 0 as neighbours, so exact "
                             "duplicates end up unassigned\n";
    const Case cases[] = {
        {"", "pxc distances: warning: 1 pair of distinct points is at distance 0 (points 1 and 3)" + tail},
        {"--standardize", "pxc distances: warning: 1 pair of distinct points is at distance 0 (points 1 and 3)" + tail},
        // Rounding leaves the cosine distance of equal rows a little above 0: neighbours.
        {"--metric cosine", ""},
        {"--columns 2", "pxc distances: warning: 1 pair of distinct points is at distance 0 (points 1 and 3)" + tail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        CliScratch dir;
        // Rows 1 and 3 are equal, which is the one pair the warnings name. Column 2 alone holds 2,
        // 4, 2 and 1, so --columns 2 finds the same pair.
        dir.write("p.csv", "1,2\n2,4\n1,2\n5,1\n");
        const auto r = dir.pxc(std::string("distances p.csv ") + c.options);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out.rfind("Distance matrix: p_distances.txt (4 points", 0), 0u) << r.out;
        // An empty warning here demands an empty stderr, so the cosine case fails if anything is
        // reported.
        EXPECT_EQ(r.err, c.warning);
    }
}

// The steps build on each other in one folder: each starts from the files the step before left, so
// their order matters.
TEST(PxcDistances, ReplacesAnExistingMatrixOnlyWhenForced) {
    CliScratch dir;
    dir.write("p.txt", "0\n3\n");
    dir.write("p_distances.txt", "old");
    auto r = dir.pxc("distances p.txt");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("p_distances.txt exists; add --force"), std::string::npos) << r.err;
    EXPECT_EQ(dir.read("p_distances.txt"), "old");
    r = dir.pxc("distances p.txt --force");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(dir.read("p_distances.txt"), "0 3\n3 0\n");
    // Not even --force writes the matrix over the points.
    r = dir.pxc("distances p.txt -o ./p.txt --force");
    // "./p.txt" is another spelling of the input's name, so comparing the two names as text would
    // not notice that they are one file.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("is the points file itself"), std::string::npos) << r.err;
    EXPECT_EQ(dir.read("p.txt"), "0\n3\n");
    // A failed conversion leaves the old matrix as it was.
    dir.write("p.txt", "0\nx\n");
    EXPECT_EQ(dir.pxc("distances p.txt --force").status, 1);
    // The second line of the points is now a word, so the run is refused, and the matrix of the
    // earlier --force run must still be there even though --force was given again.
    EXPECT_EQ(dir.read("p_distances.txt"), "0 3\n3 0\n");
}

TEST(PxcDistances, UsageErrors) {
    CliScratch dir;
    dir.write("p.txt", "0\n3\n");
    // In order: no points file, an option without its value, an unknown metric, a second points
    // file, and an unknown option. The second file need not exist, since the command line is
    // refused as such.
    for (const char* args : {"", "p.txt --metric", "p.txt --metric cityblock", "p.txt q.txt", "p.txt --fast"}) {
        SCOPED_TRACE(args);
        const auto r = dir.pxc(std::string("distances ") + args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("usage: pxc distances"), std::string::npos);
    }
    EXPECT_EQ(dir.pxc("distances --help").status, 0);
    EXPECT_NE(dir.pxc("distances /nonexistent/p.txt").err.find("cannot open '/nonexistent/p.txt'"),
              std::string::npos);
}

}  // namespace
}  // namespace pxc
