// The cluster-size data read back from superparamagnetic records: diagram points,
// temperature texts, the size summary and its ordering, the label table, bounds.
#include "files/ClusterSizeData.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "report/report_fixture.h"
#include "support/many_clusters.h"

namespace pxc {
namespace {

using testing::experimentText;
using testing::manyClusterRecords;

// Four points; at 0.1 the clusters {1, 2, 3} and {4}, at 0.2 every point alone.
const char* const kFourPointRecords =
    "0.1 3\n0.1 1\n0.2 1\n0.2 1\n0.2 1\n0.2 1\n[Results 2]\n1 1 \n1 2 \n1 3 \n2 4 \n";

// The summary as plain texts in its own order, so that one comparison covers the rows, their
// counts and their ordering.
std::vector<std::vector<std::string>> summaryTexts(const ClusterSizeData& d) {
    std::vector<std::vector<std::string>> rows;
    for (const auto& r : d.summary()) rows.push_back({r.temperature, r.size, r.count});
    return rows;
}

TEST(ClusterSizeData, FourPointExample) {
    const ClusterSizeData d = ClusterSizeData::fromText(experimentText(false, kFourPointRecords));
    ASSERT_EQ(d.points().size(), 6u);
    // One point for each size line, in file order: two clusters at 0.1 and four at 0.2. Equal
    // lines are not merged here; that happens in the summary.
    const double expected[6][2] = {{0.1, 3}, {0.1, 1}, {0.2, 1}, {0.2, 1}, {0.2, 1}, {0.2, 1}};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(d.points()[i].temperature, expected[i][0]) << i;
        EXPECT_EQ(d.points()[i].size, expected[i][1]) << i;
    }
    // Temperatures are held as "%f" texts with six decimals, one for each temperature and not one
    // for each size line.
    EXPECT_EQ(d.temperatures(), (std::vector<std::string>{"0.100000", "0.200000"}));
    EXPECT_EQ(d.highestTemperature(), "0.200000");
    // Rows run from the largest size down, across temperatures. The four single points at 0.2
    // share one row with count 4.
    EXPECT_EQ(summaryTexts(d), (std::vector<std::vector<std::string>>{
                                   {"0.100000", "3", "1"}, {"0.100000", "1", "1"}, {"0.200000", "1", "4"}}));
    // One row for each point and one column for each temperature: {1, 3} is the third point, in
    // cluster 1 at 0.1 and in cluster 3 at 0.2.
    EXPECT_EQ(d.labels(), (std::vector<std::vector<int>>{{1, 1}, {1, 2}, {1, 3}, {2, 4}}));
    // The first count is one more than the six size lines, while the second is exactly the four
    // label lines.
    EXPECT_EQ(d.countLinesResults1(), 7);
    EXPECT_EQ(d.countLinesResults2(), 4);
    // The minima are 0 although the smallest temperature is 0.1 and the smallest size is 1, so the
    // ranges start at the origin and not at the data.
    EXPECT_EQ(d.GetMinX(), 0.0);
    EXPECT_EQ(d.GetMinY(), 0.0);
    EXPECT_EQ(d.GetMaxX(), 0.2);
    EXPECT_EQ(d.GetMaxY(), 3.0);
    EXPECT_TRUE(d.problem().empty()) << d.problem();
}

TEST(ClusterSizeData, SummaryOrderFollowsThePairwiseExchange) {
    // Before ordering: 3 (A), 3 (B), 5 (B); equal sizes do not keep their order.
    const ClusterSizeData d = ClusterSizeData::fromText(
        experimentText(false, "0.1 3\n0.2 3\n0.2 5\n[Results 2]\n"));
    // Exchanging the first row with the larger third one gives 5 (0.2), 3 (0.2), 3 (0.1). A stable
    // sort would leave the 3 of 0.1 ahead of the 3 of 0.2, so replacing the ordering with one
    // changes the result.
    EXPECT_EQ(summaryTexts(d), (std::vector<std::vector<std::string>>{
                                   {"0.200000", "5", "1"}, {"0.200000", "3", "1"}, {"0.100000", "3", "1"}}));
}

TEST(ClusterSizeData, AbsentLabelsFormOneZeroSizeRow) {
    const ClusterSizeData d = ClusterSizeData::fromText(
        experimentText(false, "0.1 2\n0.1 1\n0.1 1\n0.2 4\n0.2 0\n0.2 0\n[Results 2]\n"));
    // The two size lines of 0 at 0.2 become one row with count 2, which sorts last. They are kept
    // in the summary and not dropped as empty.
    EXPECT_EQ(summaryTexts(d), (std::vector<std::vector<std::string>>{{"0.200000", "4", "1"},
                                                                      {"0.100000", "2", "1"},
                                                                      {"0.100000", "1", "2"},
                                                                      {"0.200000", "0", "2"}}));
    EXPECT_EQ(d.points()[4].size, 0.0);  // a point on the x axis
    // The temperature is chosen by its text, and only its own rows follow the heading line, again
    // from the largest size down.
    EXPECT_EQ(d.summaryLines("0.200000"),
              (std::vector<std::string>{"At temperature = 0.200000 there are",
                                        "1 cluster(s) with size 4", "2 cluster(s) with size 0"}));
}

TEST(ClusterSizeData, FilesWithoutRecords) {
    struct Case {
        const char* name;
        std::string text;
        // How many label rows are expected. Lines after "[Results 2]" give a row even when they
        // are blank.
        std::size_t labelRows;
    };
    const Case cases[] = {
        {"headers only", experimentText(false, "[Results 2]\n"), 0},
        {"no size lines, label lines", experimentText(false, "[Results 2]\n\n\n"), 2},
        {"no [Results 1] line", experimentText(true, "0: Size=6, T_ferro=0.05\n[Results 2]\n1 \n"), 1},
        {"empty file", "", 0},
    };
    for (const Case& c : cases) {
        const ClusterSizeData d = ClusterSizeData::fromText(c.text);
        EXPECT_TRUE(d.points().empty()) << c.name;
        EXPECT_TRUE(d.temperatures().empty()) << c.name;
        EXPECT_EQ(d.highestTemperature(), "") << c.name;
        EXPECT_TRUE(d.summary().empty()) << c.name;
        EXPECT_EQ(d.labels().size(), c.labelRows) << c.name;
        // A label needs a temperature as its column. With no size lines there are no columns, so
        // even the line "1 " leaves an empty row.
        for (const auto& row : d.labels()) EXPECT_TRUE(row.empty()) << c.name;
        // With no points to measure, the maxima fall back to 0, so a caller that divides by the
        // range has to handle 0 itself.
        EXPECT_EQ(d.GetMaxX(), 0.0) << c.name;
        EXPECT_EQ(d.GetMaxY(), 0.0) << c.name;
    }
}

TEST(ClusterSizeData, TemperaturesOutOfOrderStayWithinTheRecords) {
    // A temperature that comes back starts a new distinct entry; the blocks of the
    // summary then run short of lines but never past the last one.
    const ClusterSizeData d =
        ClusterSizeData::fromText(experimentText(false, "0.1 2\n0.2 1\n0.1 1\n[Results 2]\n1 1 1 \n"));
    // A new entry starts when the temperature differs from that of the line before, so 0.1, 0.2,
    // 0.1 gives three entries and not two.
    EXPECT_EQ(d.temperatures(), (std::vector<std::string>{"0.100000", "0.200000", "0.100000"}));
    EXPECT_EQ(summaryTexts(d), (std::vector<std::vector<std::string>>{
                                   {"0.100000", "2", "1"}, {"0.100000", "1", "1"}, {"0.200000", "1", "1"}}));
    // The label row has a column for each of the three entries, although two of them carry the
    // same text.
    EXPECT_EQ(d.labels(), (std::vector<std::vector<int>>{{1, 1, 1}}));
    // Its text is listed twice, so the records are refused as malformed.
    EXPECT_NE(d.problem().find("0.100000"), std::string::npos) << d.problem();
}

// Temperatures are chosen by their "%f" text: two run temperatures with the same text
// could not be told apart, so such records are malformed (a run never writes them).
TEST(ClusterSizeData, TemperaturesMustDifferOnceShown) {
    // Six decimals decide: 0.200001 stays apart from 0.2, while 0.2000001 shows as 0.200000 as
    // well. In the clashing cases the labels also exceed the single size line of their
    // temperature, yet the clash of the temperatures is what has to be reported.
    const struct {
        const char* name;
        std::string records;
        const char* problem;  // "" when the records are whole
    } cases[] = {
        {"distinct texts", "0.2 1\n0.200001 1\n[Results 2]\n1 1 \n", ""},
        {"same text", "0.2 1\n0.2000001 1\n[Results 2]\n1 2 \n",
         "the temperatures 0.2 and 0.2000001 both show as 0.200000"},
        {"same text far apart", "0.1 1\n0.2 1\n0.3 1\n0.1000004 1\n[Results 2]\n1 2 3 4 \n",
         "the temperatures 0.1 and 0.1000004 both show as 0.100000"},
        {"below a millionth", "1e-07 1\n2e-07 1\n[Results 2]\n1 2 \n",
         "the temperatures 1e-07 and 2e-07 both show as 0.000000"},
    };
    for (const auto& c : cases) {
        const ClusterSizeData d = ClusterSizeData::fromText(experimentText(false, c.records));
        if (*c.problem == '\0') {
            EXPECT_EQ(d.problem(), "") << c.name;
        } else {
            // The message must name both temperatures as the file spells them, since their shown
            // texts are equal and would not tell the reader which lines clash.
            EXPECT_NE(d.problem().find(c.problem), std::string::npos) << c.name << ": " << d.problem();
            EXPECT_NE(d.problem().find("malformed"), std::string::npos) << c.name << ": " << d.problem();
        }
        // Whatever the records, a listed text never leads to another temperature's column.
        for (std::size_t t = 0; t < d.temperatures().size(); ++t) {
            // Two entries with the same text ask the same question and get the same answer, which
            // cannot be both 0 and 1. The index therefore has to be negative for a text listed
            // twice; returning the first match would select the wrong column for the second entry.
            const int found = d.temperatureIndex(d.temperatures()[t]);
            EXPECT_TRUE(found == static_cast<int>(t) || found < 0) << c.name << " at " << t;
        }
    }
}

TEST(ClusterSizeData, UnreadableFileGivesAnEmptyDataSet) {
    // The constructor takes a path, unlike fromText. A failed read does not throw: it shows in
    // fileRead() and in a problem text that names the path.
    const ClusterSizeData d("/nonexistent/pxc-exp.txt");
    EXPECT_FALSE(d.fileRead());
    EXPECT_TRUE(d.points().empty());
    EXPECT_NE(d.problem().find("/nonexistent/pxc-exp.txt"), std::string::npos);
}

TEST(ClusterSizeData, IterationRewindsAndStops) {
    // Not const, because GetNextXY moves a reading position kept in the object.
    ClusterSizeData d = ClusterSizeData::fromText(experimentText(false, kFourPointRecords));
    double x = -1, y = -1;
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(d.GetNextXY(x, y));
    EXPECT_EQ(x, 0.2);
    // Values that no record holds, so a write by a failing call would show.
    x = y = -7;
    // Asked twice, because the end must hold: a second call must not start again at the first
    // point. Only Rewind does that.
    EXPECT_FALSE(d.GetNextXY(x, y));
    EXPECT_FALSE(d.GetNextXY(x, y));
    EXPECT_EQ(x, -7);  // untouched
    d.Rewind();
    ASSERT_TRUE(d.GetNextXY(x, y));
    EXPECT_EQ(x, 0.1);
    EXPECT_EQ(y, 3.0);
}

// Each distinct (temperature, size) once, with its count, in the order of first lines;
// a run of many clusters has only a few.
TEST(ClusterSizeData, SpotsCountTheClustersOfEachSizeOnce) {
    // In the last case size 2 comes back after size 1 at the same temperature. It must join the
    // first spot, giving count 2, so comparing a line only with the one before it is not enough.
    const struct {
        const char* name;
        std::string records;
        std::vector<ClusterSizeSpot> spots;
    } cases[] = {
        {"four points", kFourPointRecords, {}},
        {"many clusters", manyClusterRecords(30001), {{0.05, 30001, 1}, {0.1, 15000, 1}, {0.1, 15001, 1},
                                                      {0.15, 1, 30001}}},
        {"sizes apart and back", "0.1 2\n0.1 1\n0.1 2\n0.2 1\n0.2 1\n0.2 1\n0.2 1\n",
         {{0.1, 2, 2}, {0.1, 1, 1}, {0.2, 1, 4}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ClusterSizeData d = ClusterSizeData::fromText(experimentText(false, c.records));
        std::vector<ClusterSizeSpot> expected = c.spots;
        // An empty list means "work it out here" and not "expect no spots". For the four points
        // this gives (0.1, 3) once, (0.1, 1) once and (0.2, 1) four times.
        if (expected.empty()) {  // worked out from the points the slow way
            for (const ClusterSizePoint& p : d.points()) {
                auto same = std::find_if(expected.begin(), expected.end(), [&](const ClusterSizeSpot& s) {
                    return s.temperature == p.temperature && s.size == p.size;
                });
                if (same == expected.end()) expected.push_back({p.temperature, p.size, 1});
                else ++same->count;
            }
        }
        ASSERT_EQ(d.spots().size(), expected.size());
        int clusters = 0;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(d.spots()[i].temperature, expected[i].temperature) << i;
            EXPECT_EQ(d.spots()[i].size, expected[i].size) << i;
            EXPECT_EQ(d.spots()[i].count, expected[i].count) << i;
            clusters += d.spots()[i].count;
        }
        // The counts add up to the number of size lines, so no cluster is lost or counted twice: 1
        // + 1 + 4 = 6 for the four points.
        EXPECT_EQ(clusters, static_cast<int>(d.points().size()));
    }
}

TEST(ClusterSizeData, TablesGrowWithTheRun) {
    // 1200 temperatures and 3 points: more than any fixed table of temperatures or
    // labels per point would hold.
    const int temps = 1200;
    std::string records;
    // std::to_string writes a double with six decimals, so neighbouring steps of 0.001 keep
    // distinct texts. All 3 points form one cluster at each temperature.
    for (int t = 1; t <= temps; ++t) records += std::to_string(t * 0.001) + " 3\n";
    records += "[Results 2]\n";
    for (int p = 0; p < 3; ++p) {
        // Every point has label 1 at each of the 1200 temperatures, which agrees with the single
        // size line of 3 and keeps problem() empty.
        for (int t = 0; t < temps; ++t) records += "1 ";
        records += "\n";
    }
    const ClusterSizeData d = ClusterSizeData::fromText(experimentText(false, records));
    EXPECT_TRUE(d.problem().empty()) << d.problem();
    ASSERT_EQ(d.temperatures().size(), static_cast<std::size_t>(temps));
    EXPECT_EQ(d.highestTemperature(), "1.200000");
    ASSERT_EQ(d.labels().size(), 3u);
    EXPECT_EQ(d.labels()[2].size(), static_cast<std::size_t>(temps));
    // The index counts from 0, and the lookup compares texts and not values: "1.2" is the same
    // number as "1.200000" but is not found.
    EXPECT_EQ(d.temperatureIndex("1.200000"), temps - 1);
    EXPECT_EQ(d.temperatureIndex("1.2"), -1);
}

TEST(ClusterSizeData, WindowsLineEndsAndOneTemperature) {
    // Written out in full and not through experimentText, so that the headings end in CR LF too
    // and must still be recognised.
    const ClusterSizeData d = ClusterSizeData::fromText(
        "[Input]\r\n[Results 1]\r\n0.05 2\r\n0.05 1\r\n[Results 2]\r\n1 \r\n1 \r\n2 \r\n");
    EXPECT_EQ(d.temperatures(), (std::vector<std::string>{"0.050000"}));
    EXPECT_EQ(d.highestTemperature(), "0.050000");
    EXPECT_EQ(d.labels(), (std::vector<std::vector<int>>{{1}, {1}, {2}}));
}

// The records as a run writes them are read by a quick path; every other spelling the
// reader accepts (blanks, signs, leading zeros, line ends) gives the same tables.
TEST(ClusterSizeData, OtherSpellingsReadAsTheUsualOnes) {
    const ClusterSizeData usual = ClusterSizeData::fromText(experimentText(false, kFourPointRecords));
    // Temperatures are told apart by value and not by spelling: 0.10 after 0.1 and 2e-1 after 0.2
    // start no new entry. A size may be written 1.0 as long as it is whole.
    const struct {
        const char* name;
        const char* records;
    } cases[] = {
        {"no blank after the last label", "0.1 3\n0.1 1\n0.2 1\n0.2 1\n0.2 1\n0.2 1\n[Results 2]\n1 1\n1 2\n1 3\n2 4\n"},
        {"tabs and runs of blanks",
         "0.1\t3\n  0.1  1 \n0.2 1\t\n0.2 1\n0.2 1\n0.2 1\n[Results 2]\n1\t1\n 1  2 \n1 3\t\n2 4 \n"},
        {"signs and leading zeros",
         "0.1 +3\n0.1 0001\n+0.2 1\n0.2 0000000001\n0.2 1.0\n0.2 1\n[Results 2]\n+1 1 \n01 2 \n1 0000000003 \n2 4 \n"},
        {"one temperature spelled two ways", "0.1 3\n0.10 1\n0.2 1\n2e-1 1\n0.2 1\n0.2 1\n[Results 2]\n1 1 \n1 2 \n1 3 \n2 4 \n"},
        {"CR LF line ends", "0.1 3\r\n0.1 1\r\n0.2 1\r\n0.2 1\r\n0.2 1\r\n0.2 1\r\n[Results 2]\r\n1 1 \r\n1 2 \r\n1 3 \r\n2 4 \r\n"},
        {"CR line ends", "0.1 3\r0.1 1\r0.2 1\r0.2 1\r0.2 1\r0.2 1\r[Results 2]\r1 1 \r1 2 \r1 3 \r2 4 \r"},
    };
    for (const auto& c : cases) {
        const ClusterSizeData d = ClusterSizeData::fromText(experimentText(false, c.records));
        // An empty problem matters as much as equal tables: a spelling that reads correctly but is
        // reported as malformed would still have its records refused.
        EXPECT_EQ(d.problem(), "") << c.name;
        ASSERT_EQ(d.points().size(), usual.points().size()) << c.name;
        for (std::size_t i = 0; i < d.points().size(); ++i) {
            EXPECT_EQ(d.points()[i].temperature, usual.points()[i].temperature) << c.name << " " << i;
            EXPECT_EQ(d.points()[i].size, usual.points()[i].size) << c.name << " " << i;
        }
        EXPECT_EQ(d.temperatures(), usual.temperatures()) << c.name;
        EXPECT_EQ(d.labels(), usual.labels()) << c.name;
        EXPECT_EQ(summaryTexts(d), summaryTexts(usual)) << c.name;
    }
}

TEST(ClusterSizeData, ValueThatIsNotANumberIsNamed) {
    const ClusterSizeData sizes =
        ClusterSizeData::fromText(experimentText(false, "0.1 3\n0.1 x1\n[Results 2]\n1 \n"));
    EXPECT_EQ(sizes.points().size(), 1u);  // what was read before stays
    EXPECT_NE(sizes.problem().find("'x1'"), std::string::npos) << sizes.problem();
    EXPECT_NE(sizes.problem().find("line 18"), std::string::npos) << sizes.problem();

    // A fraction is refused as a label and not cut down to 1, which would put the point in a
    // cluster the file does not name.
    const ClusterSizeData labels =
        ClusterSizeData::fromText(experimentText(false, "0.1 2\n[Results 2]\n1 \n1.5 \n"));
    EXPECT_NE(labels.problem().find("'1.5'"), std::string::npos) << labels.problem();
}

}  // namespace
}  // namespace pxc

namespace pxc {
namespace {

// 45,000 distinct temperatures and 45,000 label lines in a small file: the tables
// follow the labels the file holds, not temperatures × lines (about 8 GB). Such
// records (one label where 45,000 are due) are refused.
TEST(ClusterSizeData, CraftedRecordsTakeMemoryInProportionToTheFile) {
    // One cluster of size 1 at each temperature, so the sizes speak of one point while 45,000
    // label lines follow.
    std::string records;
    for (int t = 1; t <= 45000; ++t) records += std::to_string(t) + " 1\n";
    records += "[Results 2]\n";
    for (int p = 0; p < 45000; ++p) records += "1 \n";
    const ClusterSizeData d = ClusterSizeData::fromText(experimentText(false, records));
    EXPECT_EQ(d.temperatures().size(), 45000u);
    ASSERT_EQ(d.labels().size(), 45000u);
    std::size_t labels = 0;
    for (const auto& row : d.labels()) labels += row.size();
    // At most one stored label for each label line. Filling every row up to the number of
    // temperatures would store 45,000 x 45,000, about 2 billion labels.
    EXPECT_LE(labels, 45000u);
    EXPECT_NE(d.problem(), "");
}

// Whole records, and the ways a run's records end early.
TEST(ClusterSizeData, IncompleteRecordsAreNamed) {
    // The sizes at 0.1 add up to 3 + 1 = 4 points, and with 2 temperatures 8 labels are due. The
    // number of points has to come from here, since the label lines may be the part that is
    // missing.
    const std::string sizes = "0.1 3\n0.1 1\n0.2 1\n0.2 1\n0.2 1\n0.2 1\n";
    // In "history cut" the last line still gives one label, so 2 + 2 + 2 + 1 = 7 of 8 are found.
    // Records with no size lines at all count as whole, with or without "[Results 2]"; size lines
    // without that heading do not.
    const struct {
        const char* name;
        std::string records;
        const char* problem;  // "" when whole
    } cases[] = {
        {"whole", sizes + "[Results 2]\n1 1 \n1 2 \n1 3 \n2 4 \n", ""},
        {"never run", "", ""},
        {"zero points", "[Results 2]\n", ""},
        {"no histories", sizes, "the label histories after \"[Results 2]\" are missing"},
        {"history cut", sizes + "[Results 2]\n1 1 \n1 2 \n1 3 \n2", "hold 7 of the 8 labels that 4 points at 2"},
        {"history line missing", sizes + "[Results 2]\n1 1 \n1 2 \n1 3 \n", "hold 6 of the 8 labels"},
    };
    for (const auto& c : cases) {
        const ClusterSizeData d = ClusterSizeData::fromText(experimentText(false, c.records));
        // Whole records must give exactly an empty text. For the others a part of the message is
        // enough, so its wording around that part may change.
        if (*c.problem == '\0')
            EXPECT_EQ(d.problem(), "") << c.name;
        else
            EXPECT_NE(d.problem().find(c.problem), std::string::npos) << c.name << ": " << d.problem();
    }
}

}  // namespace
}  // namespace pxc

namespace pxc {
namespace {

// Records edited by hand or cut short are refused by the one reader every command and
// window uses, naming the line; the four-point records read whole. Lines 17-22 are
// the size lines, 23 "[Results 2]", 24-27 the label lines.
TEST(ClusterSizeData, EditedOrTornRecordsAreRefused) {
    const std::string sizes = "0.1 3\n0.1 1\n0.2 1\n0.2 1\n0.2 1\n0.2 1\n";
    // The label lines of the first three points. A case appends the line of the fourth, and "2 4 "
    // completes the records.
    const std::string labels = "1 1 \n1 2 \n1 3 \n";
    const struct {
        const char* name;
        std::string records;
        const char* problem;
    } cases[] = {
        {"values appended to a label line", sizes + "[Results 2]\n1 1 7 7 7 \n1 2 \n1 3 \n2 4 \n",
         "malformed: line 24 holds 5 labels, not one for each of the 2 temperatures"},
        {"a label line too many", sizes + "[Results 2]\n" + labels + "2 4 \n1 1 \n",
         "malformed: line 28 is a label line beyond the 4 points"},
        {"a label line too short", sizes + "[Results 2]\n1 \n1 2 \n1 3 \n2 4 \n",
         "malformed: line 24 holds 1 labels, not one for each of the 2 temperatures"},
        {"last label edited", sizes + "[Results 2]\n" + labels + "2 3 \n",
         "malformed: at temperature 0.200000 label 3 is held by 2 points, but its size line (line 21) says 1"},
        {"last label cut at the end of the file", sizes + "[Results 2]\n" + labels + "2 1",
         "incomplete (the run did not finish): the last label line is cut short"},
        {"label 0", sizes + "[Results 2]\n" + labels + "2 0 \n", "'0' in the records (line 27) is not a positive"},
        {"label -2147483648", sizes + "[Results 2]\n-2147483648 1 \n1 2 \n1 3 \n2 4 \n",
         "'-2147483648' in the records (line 24) is not a positive cluster label"},
        {"label beyond any number", sizes + "[Results 2]\n" + labels + "2 99999999999 \n",
         "'99999999999' in the records (line 27) is not a number"},
        {"label beyond its temperature's size lines", sizes + "[Results 2]\n" + labels + "3 4 \n",
         "at temperature 0.100000 line 27 gives label 3, but the temperature has 2 size lines"},
        {"size not whole", "0.1 2.5\n0.1 1\n0.2 1\n0.2 1\n0.2 1\n0.2 1\n[Results 2]\n" + labels + "2 4 \n",
         "the cluster size '2.5' (line 17) is not a whole number of points"},
        {"size negative", "0.1 3\n0.1 -1\n0.2 1\n0.2 1\n0.2 1\n0.2 1\n[Results 2]\n" + labels + "2 4 \n",
         "the cluster size '-1' (line 18) is not a whole number of points"},
        {"size 0 that should be 3", "0.1 0\n0.1 1\n0.2 1\n0.2 1\n0.2 1\n0.2 1\n[Results 2]\n1 1 \n",
         "at temperature 0.100000 label 1 is held by 1 points, but its size line (line 17) says 0"},
        {"size line with three values", "0.1 3 1\n0.1 1\n0.2 1\n0.2 1\n0.2 1\n0.2 1\n[Results 2]\n" + labels,
         "malformed: line 17 holds 3 values, not a temperature and a cluster size"},
        {"size line 0 0 added", sizes + "0 0\n[Results 2]\n" + labels + "2 4 \n",
         "malformed: line 25 holds 2 labels, not one for each of the 3 temperatures"},
        {"a second run's records appended", sizes + "[Results 2]\n" + labels + "2 4 \n" + sizes + "[Results 2]\n",
         "malformed: line 28 is a label line beyond the 4 points"},
        {"size line cut at the end of the file", "0.1 3\n0.1", "the label histories after \"[Results 2]\" are missing"},
    };
    for (const auto& c : cases) {
        const ClusterSizeData d = ClusterSizeData::fromText(experimentText(false, c.records));
        EXPECT_NE(d.problem().find(c.problem), std::string::npos) << c.name << ": " << d.problem();
    }
    // The counterpart to the refusals: a reader that refused everything would pass the loop above,
    // but not this check.
    const ClusterSizeData whole = ClusterSizeData::fromText(experimentText(false, kFourPointRecords));
    EXPECT_EQ(whole.problem(), "");
}

}  // namespace
}  // namespace pxc
