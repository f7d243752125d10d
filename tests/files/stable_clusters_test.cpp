// The selection of stable clusters on small hand-made histories of 40 points, mins 10.
#include <gtest/gtest.h>

#include "files/ClusterSizeData.h"
#include "files/StableClusters.h"
#include "files/suggestion_fixture.h"

namespace {

using pxc::ClusterSizeData;
using pxc::testing::blocks;
using pxc::testing::recordsText;

struct ChosenCluster {
    int size;
    const char* first;
    const char* last;
};

struct SelectionCase {
    const char* name;
    std::vector<std::vector<int>> columns;  // one per temperature 0.0, 0.1, 0.2, ...
    std::vector<ChosenCluster> chosen;      // by number (first point)
};

TEST(StableClusters, HandMadeHistories) {
    const std::vector<int> apart = blocks({}, 40);
    const std::vector<int> one = blocks({40}, 0);
    const std::vector<int> two = blocks({20, 20}, 0);
    const std::vector<int> twoThenHalves = blocks({20, 10, 10}, 0);
    const std::vector<int> secondGone = blocks({20}, 20);  // the second group dissolved
    const SelectionCase cases[] = {
        // The cluster the run starts in is the whole data, not a choice.
        {"a cluster that splits", {one, two, two, two, apart}, {{20, "0.100000", "0.300000"}, {20, "0.100000", "0.300000"}}},
        {"one that dissolves", {two, two, secondGone, secondGone, secondGone, apart},
         {{20, "0.000000", "0.400000"}, {20, "0.000000", "0.100000"}}},
        // The second group lasts four temperatures (weight 80); its halves one (20):
        // the group is kept.
        {"halves that do not last", {two, two, two, two, twoThenHalves, apart},
         {{20, "0.000000", "0.400000"}, {20, "0.000000", "0.300000"}}},
        // The halves last five temperatures (2 x 50) against the group's one (20): the
        // answer takes the first group from 0.0 and the halves from 0.1.
        {"halves that last", {two, twoThenHalves, twoThenHalves, twoThenHalves, twoThenHalves, twoThenHalves, apart},
         {{20, "0.000000", "0.500000"}, {10, "0.100000", "0.500000"}, {10, "0.100000", "0.500000"}}},
        // Group and halves weigh the same (40 = 20 + 20): the one group is kept.
        {"a tie", {two, two, twoThenHalves, twoThenHalves, apart},
         {{20, "0.000000", "0.300000"}, {20, "0.000000", "0.100000"}}},
        {"no cluster at all", {apart, apart}, {}},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> temperatures;
        for (std::size_t t = 0; t < c.columns.size(); ++t) temperatures.push_back(0.1 * static_cast<double>(t));
        const ClusterSizeData data = ClusterSizeData::fromText("[Results 1]\n" + recordsText(temperatures, c.columns));
        ASSERT_TRUE(data.problem().empty()) << data.problem();
        const pxc::StableClusters stable = pxc::selectStableClusters(data, 10);
        ASSERT_EQ(stable.clusters.size(), c.chosen.size());
        for (std::size_t i = 0; i < c.chosen.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(stable.clusters[i].number, static_cast<int>(i) + 1);
            EXPECT_EQ(stable.clusters[i].size, c.chosen[i].size);
            EXPECT_EQ(stable.clusters[i].firstText, c.chosen[i].first);
            EXPECT_EQ(stable.clusters[i].lastText, c.chosen[i].last);
        }
        // Every point carries the number of the cluster holding it, or 0.
        ASSERT_EQ(stable.clusterOf.size(), 40u);
        std::vector<int> counted(c.chosen.size() + 1, 0);
        for (int number : stable.clusterOf) {
            ASSERT_GE(number, 0);
            ASSERT_LE(number, static_cast<int>(c.chosen.size()));
            ++counted[static_cast<std::size_t>(number)];
        }
        for (std::size_t i = 0; i < c.chosen.size(); ++i) EXPECT_EQ(counted[i + 1], c.chosen[i].size);
        EXPECT_FALSE(stable.lines().empty());
    }
}

// A cluster's points are taken where it holds them best: at the temperature after
// which it loses the smallest share of its points. The first group sheds three points
// at each of two steps, then holds 13 for three temperatures; the second never sheds.
TEST(StableClusters, PointsTakenWhereTheClusterHoldsThem) {
    const std::vector<int> two = blocks({20, 20}, 0);
    const std::vector<int> shedThree = pxc::testing::withSingles(two, {0, 1, 2});
    const std::vector<int> shedSix = pxc::testing::withSingles(two, {0, 1, 2, 3, 4, 5});
    const std::vector<int> shedSeven = pxc::testing::withSingles(two, {0, 1, 2, 3, 4, 5, 6});
    const std::vector<std::vector<int>> columns = {two, shedThree, shedSix, shedSeven, shedSeven, shedSeven,
                                                   blocks({}, 40)};
    std::vector<double> temperatures;
    for (std::size_t t = 0; t < columns.size(); ++t) temperatures.push_back(0.1 * static_cast<double>(t));
    const ClusterSizeData data = ClusterSizeData::fromText("[Results 1]\n" + recordsText(temperatures, columns));
    ASSERT_TRUE(data.problem().empty()) << data.problem();
    const pxc::StableClusters stable = pxc::selectStableClusters(data, 10);
    ASSERT_EQ(stable.clusters.size(), 2u);
    EXPECT_EQ(stable.clusters[0].size, 13);
    EXPECT_EQ(stable.clusters[0].takenText, "0.300000");
    EXPECT_EQ(stable.clusters[0].firstPoint, 8);
    EXPECT_EQ(stable.clusters[1].size, 20);
    EXPECT_EQ(stable.clusters[1].takenText, "0.000000");
    for (int p = 0; p < 7; ++p) EXPECT_EQ(stable.clusterOf[static_cast<std::size_t>(p)], 0) << p;
}

// Numbers follow the first point of each cluster, not its size or temperature: the
// same clusters get the same numbers in every run.
TEST(StableClusters, NumberedByFirstPoint) {
    // Points 0-9 are alone; 10-39 one group that splits into 10-19 and 20-39.
    std::vector<int> start = blocks({}, 10);
    const std::vector<int> group = blocks({30}, 0);
    start.insert(start.end(), group.begin(), group.end());
    const std::vector<int> split = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11,
                                    12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12};
    const ClusterSizeData data =
        ClusterSizeData::fromText("[Results 1]\n" + recordsText({0.0, 0.1, 0.2}, {start, split, split}));
    ASSERT_TRUE(data.problem().empty()) << data.problem();
    const pxc::StableClusters stable = pxc::selectStableClusters(data, 10);
    ASSERT_EQ(stable.clusters.size(), 2u);
    EXPECT_EQ(stable.clusters[0].firstPoint, 11);
    EXPECT_EQ(stable.clusters[0].size, 10);
    EXPECT_EQ(stable.clusters[1].firstPoint, 21);
    EXPECT_EQ(stable.clusterOf[0], 0);
    EXPECT_EQ(stable.clusterOf[10], 1);
    EXPECT_EQ(stable.clusterOf[39], 2);
}

}  // namespace
