// pxc labels: planted groups recovered from a points file, agreement with the
// evaluation file and with the tree's leaves, and the refusals.
#include <map>
#include <set>
#include <vector>

#include "cli_fixtures.h"
#include "support/saved_experiment.h"

namespace pxc {
namespace {

using testing::CliScratch;

// Three groups of 20 points on small grids far apart; the group of point i is i / 20.
std::string plantedPoints() {
    // Row k of group g, for example g = 1, k = 7, gives x = 50 + 2 * 0.3 + 0.07 = 50.67 and y = 40
    // + 0.3 = 40.3. Neighbours in a grid are about 0.3 apart and groups at least 40, so the
    // grouping is unambiguous. The points of a group must stay consecutive, because
    // isPlantedPartition finds groups by position.
    std::string text = "x,y\n";
    for (int g = 0; g < 3; ++g)
        for (int k = 0; k < 20; ++k)
            text += std::to_string(g * 50 + (k % 5) * 0.3 + g * 0.01 * k) + "," +
                    std::to_string((g % 2) * 40 + (k / 5) * 0.3) + "\n";
    return text;
}

// The text ends where the records begin, so tests can append hand-written records straight to it.
std::string experiment(const std::string& matrix, bool sequential) {
    testing::SavedExperiment saved;
    saved.matrix = matrix;
    if (sequential) saved.sequential();
    return saved.text();
}

// The second column of a labels file, after checking its header and point numbers.
std::vector<long long> readLabels(const std::string& csv) {
    std::istringstream lines(csv);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "point,cluster");
    std::vector<long long> labels;
    while (std::getline(lines, line)) {
        const auto comma = line.find(',');
        // Before the push, size() + 1 is the number this row must carry, so a gap, a repeat or a
        // changed order of points shows up here.
        EXPECT_EQ(line.substr(0, comma), std::to_string(labels.size() + 1));
        labels.push_back(std::stoll(line.substr(comma + 1)));
    }
    return labels;
}

// True when the labels split the points exactly into the planted groups.
bool isPlantedPartition(const std::vector<long long>& labels) {
    // The length is checked first because the loops below index up to 59.
    if (labels.size() != 60) return false;
    std::set<long long> seen;
    for (int g = 0; g < 3; ++g) {
        const long long label = labels[g * 20];
        // Label 0 stands for a point left without a cluster, so it cannot stand for a group. The
        // insert fails when an earlier group already had this label, which catches two groups
        // merged into one.
        if (label == 0 || !seen.insert(label).second) return false;
        for (int k = 0; k < 20; ++k)
            if (labels[g * 20 + k] != label) return false;
    }
    return true;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    // Empty lines in the middle are kept, so index i is always line i + 1 of the file; a final
    // newline adds no extra entry.
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// A scratch folder with the planted points turned into a matrix and both methods run.
struct RunFolder : CliScratch {
    // The order matters: the matrix must exist before the experiments that name it are run, and
    // the runs add the records the tests read to the experiment files. EXPECT is used because the
    // ASSERT macros return from the function, which a constructor does not allow.
    RunFolder() {
        write("points.csv", plantedPoints());
        EXPECT_EQ(pxc("distances points.csv").status, 0);
        write("spmc.txt", experiment(file("points_distances.txt"), false));
        write("sc.txt", experiment(file("points_distances.txt"), true));
        EXPECT_EQ(pxc("run spmc.txt").status, 0);
        EXPECT_EQ(pxc("run sc.txt").status, 0);
    }
    // Without a temperature the command is refused with status 2, but it still prints the
    // temperatures of the run on standard output, one to a line. The status is therefore not
    // checked here.
    std::vector<std::string> temperatures() const { return lines(pxc("labels spmc.txt").out); }
};

TEST(PxcLabels, RoundTripRecoversThePlantedGroups) {
    RunFolder dir;
    const auto temps = dir.temperatures();
    ASSERT_FALSE(temps.empty());
    int planted = 0;
    for (const std::string& t : temps) {
        const auto r = dir.pxc("labels spmc.txt " + t);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "Labels: spmc_labels_T" + t + ".csv\n");
        // Adds 1 for a temperature that recovers the groups and 0 for one that does not. Not every
        // temperature has to separate them, so the test asks only for at least one.
        planted += isPlantedPartition(readLabels(dir.read("spmc_labels_T" + t + ".csv")));
    }
    EXPECT_GT(planted, 0);
    // The stable clusters across temperatures, numbered by their first point.
    const auto stable = dir.pxc("labels spmc.txt --stable");
    ASSERT_EQ(stable.status, 0) << stable.err;
    EXPECT_EQ(stable.out, "Labels: spmc_labels_stable.csv\n");
    const auto stableLabels = readLabels(dir.read("spmc_labels_stable.csv"));
    EXPECT_TRUE(isPlantedPartition(stableLabels));
    EXPECT_EQ(stableLabels.at(0), 1);
    EXPECT_EQ(stableLabels.at(20), 2);
    EXPECT_EQ(stableLabels.at(40), 3);
    const auto r = dir.pxc("labels sc.txt");
    ASSERT_EQ(r.status, 0) << r.err;
    // Here the labels are node numbers of the tree, so only the partition is checked and not the
    // numbers 1, 2, 3.
    EXPECT_TRUE(isPlantedPartition(readLabels(dir.read("sc_labels.csv"))));
}

// Cluster number -> members, from an evaluation file of one temperature.
std::map<long long, std::vector<int>> evaluationClusters(const std::string& text) {
    std::map<long long, std::vector<int>> clusters;
    // Carries the number from a "Cluster Number" line to the "Members" line after it. The offsets
    // 17 and 19 below are the lengths of the two prefixes.
    long long current = 0;
    for (const std::string& line : lines(text)) {
        if (line.rfind("Cluster Number = ", 0) == 0) current = std::stoll(line.substr(17));
        if (line.rfind("Members (points) = ", 0) != 0) continue;
        std::istringstream members(line.substr(19));
        // A list such as "3, 2, " splits into "3", " 2" and " ". The last piece is skipped because
        // std::stoi would throw on it, while the blank before 2 does no harm.
        for (std::string point; std::getline(members, point, ',');)
            if (point != " ") clusters[current].push_back(std::stoi(point));
    }
    return clusters;
}

TEST(PxcLabels, AgreeWithTheEvaluationOfTheSameTemperature) {
    RunFolder dir;
    // Hand-written records whose members the evaluation lists out of order (3, 2).
    dir.write("small.txt", experiment("m.txt", false) +
                               "0.05 2\n0.05 2\n0.05 1\n[Results 2]\n1 \n2 \n2 \n1 \n3 \n");
    struct Case {
        std::string experiment;
        std::string temperature;
    };
    // The records spell this temperature 0.05, so the argument has to be matched as a number and
    // not as text.
    std::vector<Case> cases = {{"small.txt", "0.050000"}};
    for (const std::string& t : dir.temperatures()) cases.push_back({"spmc.txt", t});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.experiment + " " + c.temperature);
        ASSERT_EQ(dir.pxc("evaluate " + c.experiment + " " + c.temperature).status, 0);
        // Drops the four characters of ".txt", so spmc.txt leads to spmc_evaluate.txt. Each
        // temperature of spmc.txt uses that same name, so the file is read before the next
        // evaluation.
        const auto clusters = evaluationClusters(dir.read(c.experiment.substr(0, c.experiment.size() - 4) +
                                                          "_evaluate.txt"));
        // A minimum of 0 keeps the number of every cluster; the second command leaves the option
        // out, so the experiment's own mins applies.
        ASSERT_EQ(dir.pxc("labels " + c.experiment + " " + c.temperature + " --min-size 0 -o all.csv").status, 0);
        ASSERT_EQ(dir.pxc("labels " + c.experiment + " " + c.temperature + " -o big.csv").status, 0);
        const auto all = readLabels(dir.read("all.csv"));
        const auto big = readLabels(dir.read("big.csv"));
        std::size_t listed = 0;
        for (const auto& [number, members] : clusters) {
            listed += members.size();
            for (int p : members) {
                EXPECT_EQ(all.at(p - 1), number) << "point " << p;
                // mins is 15 in these experiments.
                EXPECT_EQ(big.at(p - 1), members.size() >= 15 ? number : 0) << "point " << p;
            }
        }
        // The loop above sees only points the evaluation lists; this total shows when it lists
        // fewer than the labels file holds.
        EXPECT_EQ(listed, all.size());
    }
}

TEST(PxcLabels, SequentialLabelsAreTheLeavesOfTheTree) {
    RunFolder dir;
    // The leaves straight from the records: a record line followed by its member line.
    std::map<int, long long> leafOf;
    std::map<long long, std::size_t> leafSize;
    const auto all = lines(dir.read("sc.txt"));
    // Starts after the 16 lines of settings. Record lines hold a colon and member lines do not, so
    // a record followed by another record is an inner node and is passed over.
    for (std::size_t i = 16; i + 1 < all.size(); ++i) {
        if (all[i].find(':') == std::string::npos || all[i + 1].find(':') != std::string::npos) continue;
        // std::stoll stops at the colon, so "12: Size=20" gives node 12.
        const long long node = std::stoll(all[i]);
        std::istringstream members(all[i + 1]);
        for (std::string point; std::getline(members, point, ',');)
            if (point != " ") leafOf[std::stoi(point)] = node, ++leafSize[node];
    }
    ASSERT_EQ(leafOf.size(), 60u);
    // With 1 every leaf keeps its node number. With 21 the planted leaves of 20 points fall below
    // the minimum and their points get 0.
    for (const int minSize : {1, 21}) {
        SCOPED_TRACE(minSize);
        ASSERT_EQ(dir.pxc("labels sc.txt -o l.csv --min-size " + std::to_string(minSize)).status, 0);
        const auto labels = readLabels(dir.read("l.csv"));
        ASSERT_EQ(labels.size(), 60u);
        for (const auto& [point, node] : leafOf)
            EXPECT_EQ(labels[point - 1], leafSize[node] >= static_cast<std::size_t>(minSize) ? node : 0);
    }
}

TEST(PxcLabels, Refusals) {
    CliScratch dir;
    const std::string sc = experiment("m.txt", true);
    const std::string spmc = experiment("m.txt", false);
    // Each file has one fault. In bad_point.txt the count agrees with Size=2 but point 3 is out of
    // range; in wrong_size.txt both points are in range but the count is not 3.
    dir.write("one_child.txt", sc + "0: Size=4, T_ferro=0, T_cl=0.1\n1: Size=2, T_ferro=0.1, s_T=0.5\n1, 2, \n");
    dir.write("no_members.txt", sc + "0: Size=4, T_ferro=0, T_cl=0.1\n1: Size=2, T_ferro=0.1, s_T=0.5\n"
                                     "1, 2, \n2: Size=2, T_ferro=0.1\n");
    dir.write("bad_point.txt", sc + "0: Size=2, T_ferro=0\n1, 3, \n");
    dir.write("wrong_size.txt", sc + "0: Size=3, T_ferro=0\n1, 2, \n");
    dir.write("no_tree.txt", sc);
    // Two temperatures and two points, but the second point's line has a cluster number for only
    // one temperature.
    dir.write("short_history.txt", spmc + "0.05 2\n0.1 2\n[Results 2]\n1 1 \n1 \n");
    dir.write("spmc.txt", spmc + "0.05 2\n[Results 2]\n1 \n1 \n");
    dir.write("sc.txt", sc + "0: Size=2, T_ferro=0\n1, 2, \n");
    struct Case {
        std::string args;
        int status;
        std::string message;
    };
    // Status 1 goes with files or values that cannot be used, status 2 with a command line that
    // does not fit the command or the method. The output ./sc.txt is spelled differently from the
    // input and must still be recognised as the same file.
    const Case cases[] = {
        {"one_child.txt", 1, "node 0 has only one child: the tree is incomplete"},
        {"no_members.txt", 1, "node 2 has neither children nor a list of points"},
        {"bad_point.txt", 1, "node 0 lists point 3, which the root (2 points) does not hold"},
        {"wrong_size.txt", 1, "node 0 lists 2 points, but its record says \"Size=3\""},
        {"no_tree.txt", 1, "holds no clustering tree"},
        {"short_history.txt 0.1", 1, "pxc labels: short_history.txt: "},  // refused as by pxc evaluate
        {"spmc.txt 0.3", 1, "the run holds no temperature 0.3"},
        {"spmc.txt", 2, "needs a temperature"},
        {"sc.txt 0.05", 2, "has no temperature to choose"},
        {"sc.txt --stable", 2, "has no temperature to choose"},
        {"spmc.txt 0.05 --stable", 2, "--stable takes clusters across temperatures: name no temperature with it"},
        {"sc.txt --min-size x", 2, "--min-size needs a whole number"},
        {"sc.txt --min-size -1", 2, "--min-size needs a whole number"},
        {"sc.txt -o ./sc.txt", 1, "is the experiment file itself"},
        {"", 2, "usage: pxc labels"},
        {"missing.txt", 1, "cannot open 'missing.txt'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const auto r = dir.pxc("labels " + c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(dir.file("one_child_labels.csv")));
    }
    // sc.txt itself is sound, but each command on it above is refused, so it must have no labels
    // file either.
    for (const char* name : {"one_child", "no_members", "bad_point", "wrong_size", "no_tree", "sc"})
        EXPECT_FALSE(std::filesystem::exists(dir.file(std::string(name) + "_labels.csv"))) << name;
}

}  // namespace
}  // namespace pxc
