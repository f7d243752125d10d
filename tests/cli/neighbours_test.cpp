// pxc neighbours and the commands on its neighbour-graph file: a table to a graph, an
// experiment on it, its run read by suggest and labels; and the refusals (table faults,
// k not below the items, a file cut short, a sequential experiment on a graph).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>

#include "cli/cli_fixtures.h"

namespace pxc::testing {
namespace {

// Three groups of 40 points in 3-D, far apart.
std::string groupsTable() {
    // The fixed seed gives every call the same table, so the tests that share it work on the same
    // points.
    std::mt19937 engine(5);
    std::normal_distribution<double> normal(0.0, 0.5);
    std::ostringstream text;
    text << "x,y,z\n";
    for (int i = 0; i < 120; ++i) {
        // Integer division makes the steps: rows 0 to 39 get centre 0, rows 40 to 79 get 20 and
        // rows 80 to 119 get 40. With z at half of that, neighbouring groups lie about 22.4 apart
        // (the root of 400 + 100) against a spread of 0.5, so the 8 nearest neighbours of a point
        // are found within its own group.
        const double centre = (i / 40) * 20.0;
        text << centre + normal(engine) << "," << normal(engine) << "," << centre / 2 + normal(engine) << "\n";
    }
    return text.str();
}

// Each command reads what an earlier one wrote, so the steps that later ones depend on are
// ASSERTs: a failure there ends the test instead of causing a row of follow-up errors.
TEST(Neighbours, ATableToAGraphThatIsRunAndRead) {
    CliScratch dir;
    dir.write("groups.csv", groupsTable());
    // Without -o the graph is named after the table: groups.csv gives groups_neighbours.txt.
    const CommandResult made = dir.pxc("neighbours groups.csv --k 8");
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_NE(made.out.find("Neighbour graph: groups_neighbours.txt (120 points, 3 features, k = 8, euclidean, k-d tree"),
              std::string::npos)
        << made.out;
    const std::string graph = dir.read("groups_neighbours.txt");
    // rfind with position 0 can match only at the start of the text, which makes this a prefix
    // test: the header must match in full, the neighbour rows after it are not compared.
    EXPECT_EQ(graph.rfind("PXC neighbour graph\nformat 1\npoints 120\nneighbours 8\nmetric euclidean\nstandardized no\n"
                          "columns all\nsearch exact\nsource groups.csv\n",
                          0),
              0u);

    const CommandResult checked = dir.pxc("check groups_neighbours.txt");
    EXPECT_EQ(checked.status, 0);
    EXPECT_EQ(checked.out, "Neighbour graph is valid\nNumber of points: 120\nNeighbours per point: 8\n");

    // A k of 6 is accepted because the file holds 8 neighbours per point; the graph only sets the
    // upper limit for k.
    ASSERT_EQ(dir.pxc("new groups_neighbours.txt --k 6 -o run.txt").status, 0);
    EXPECT_NE(dir.read("run.txt").find("[Matrix]\ngroups_neighbours.txt\nSuperparamagnetic Clustering\n[Results 1]\n"),
              std::string::npos);
    const CommandResult ran = dir.pxc("run run.txt");
    ASSERT_EQ(ran.status, 0) << ran.err;
    EXPECT_NE(ran.err.find("T=0 (step 1, "), std::string::npos) << ran.err;
    const CommandResult suggested = dir.pxc("suggest run.txt");
    ASSERT_EQ(suggested.status, 0) << suggested.err;
    EXPECT_NE(suggested.out.find("3 clusters of at least 15 points: 40, 40, 40"), std::string::npos) << suggested.out;
    // The output opens with the temperature, which ends at the first space. Its text is handed to
    // labels unchanged, so no conversion to a number can alter it on the way.
    const std::string temperature = suggested.out.substr(0, suggested.out.find(' '));
    const CommandResult labels = dir.pxc("labels run.txt " + temperature + " -o labels.csv");
    ASSERT_EQ(labels.status, 0) << labels.err;
    const std::string csv = dir.read("labels.csv");
    EXPECT_EQ(csv.rfind("point,cluster\n1,", 0), 0u) << csv;
    // One line per point, each group in a cluster of its own.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 121);
    // Returns the label as text. For point 41 the search finds "\n41,", the inner substr gives the
    // line "41,2", and dropping 2 + 1 characters leaves "2". The newline and the comma in the
    // pattern keep point 4 from matching the line of 14 or 40. The point must have a line, which
    // the count above supports.
    auto clusterOf = [&](int point) {
        const std::size_t at = csv.find("\n" + std::to_string(point) + ",");
        return csv.substr(at + 1, csv.find('\n', at + 1) - at - 1).substr(std::to_string(point).size() + 1);
    };
    // Points are numbered from 1, so table row i is point i + 1 and the groups are 1 to 40, 41 to
    // 80 and 81 to 120.
    EXPECT_EQ(clusterOf(1), clusterOf(40));
    EXPECT_NE(clusterOf(1), clusterOf(41));
    EXPECT_NE(clusterOf(41), clusterOf(81));
    EXPECT_EQ(clusterOf(81), clusterOf(120));

    // An experiment asking for more neighbours than the file holds is refused by new.
    const CommandResult tooMany = dir.pxc("new groups_neighbours.txt --k 9 -o nine.txt");
    EXPECT_EQ(tooMany.status, 1);
    EXPECT_NE(tooMany.err.find("holds 8 neighbours per point, fewer than 'k nearest neighbors' = 9"), std::string::npos)
        << tooMany.err;
    // So is a sequential one.
    const CommandResult sequential = dir.pxc("new groups_neighbours.txt --method sequential -o sc.txt");
    EXPECT_EQ(sequential.status, 1);
    EXPECT_NE(sequential.err.find("Sequential clustering needs a distance matrix"), std::string::npos) << sequential.err;
}

TEST(Neighbours, ASequentialExperimentNamingAGraphIsNotRun) {
    CliScratch dir;
    dir.write("groups.csv", groupsTable());
    ASSERT_EQ(dir.pxc("neighbours groups.csv -o g.txt").status, 0);
    ASSERT_EQ(dir.pxc("new g.txt -o sc.txt --k 5").status, 0);
    std::string experiment = dir.read("sc.txt");
    // `new` refuses a sequential experiment on a graph, so the test turns an accepted one into it
    // by hand. 28 and 11 are the lengths of the replaced texts and must follow any change to them;
    // if a text is not found, replace throws on the npos position.
    experiment.replace(experiment.find("Superparamagnetic Clustering"), 28, "Sequential Clustering");
    experiment.replace(experiment.find("[Results 1]"), 11, "[Results]");
    dir.write("sc.txt", experiment);
    const CommandResult ran = dir.pxc("run sc.txt");
    EXPECT_EQ(ran.status, 1);
    EXPECT_EQ(ran.err,
              "pxc run: graph file 'g.txt': sequential clustering needs a distance matrix; a neighbour-graph file is "
              "run by superparamagnetic clustering only (choose it on line 15, or make a matrix with pxc distances "
              "for up to 5000 points)\n");
    // The refusal comes before anything is appended: the experiment file is unchanged.
    EXPECT_EQ(dir.read("sc.txt"), experiment);
}

TEST(Neighbours, AGraphCutShortIsRefusedByRunAndCheck) {
    CliScratch dir;
    dir.write("groups.csv", groupsTable());
    ASSERT_EQ(dir.pxc("neighbours groups.csv -o g.txt").status, 0);
    // The experiment has to be made while the graph is still whole, because `new` looks into the
    // graph file too.
    ASSERT_EQ(dir.pxc("new g.txt -o run.txt").status, 0);
    const std::string whole = dir.read("g.txt");
    // Half the bytes end somewhere among the rows, so the messages are compared only up to "line "
    // and not with a fixed number.
    dir.write("g.txt", whole.substr(0, whole.size() / 2));
    const CommandResult ran = dir.pxc("run run.txt");
    EXPECT_EQ(ran.status, 1);
    EXPECT_NE(ran.err.find("pxc run: graph file 'g.txt': line "), std::string::npos) << ran.err;
    const CommandResult checked = dir.pxc("check g.txt");
    EXPECT_EQ(checked.status, 1);
    EXPECT_EQ(checked.out, "Neighbour graph is not valid\n");
    EXPECT_NE(checked.err.find("pxc check: g.txt: neighbour-graph file, line "), std::string::npos) << checked.err;
}

TEST(Neighbours, ReadsTheColumnsNamedAndSaysSoInItsHeader) {
    CliScratch dir;
    dir.write("t.csv", "name,x,y\na,1,2\nb,3,4\nc,5,7\n");
    // The first column holds words, so reading all columns fails; columns count from 1 in the
    // hint, which makes x and y 2-3.
    const CommandResult words = dir.pxc("neighbours t.csv --k 1");
    EXPECT_EQ(words.status, 1);
    EXPECT_NE(words.err.find("name the columns to read with --columns (here --columns 2-3)"), std::string::npos)
        << words.err;
    ASSERT_EQ(dir.pxc("neighbours t.csv --k 1 --columns x,y --metric manhattan --standardize").status, 0);
    const std::string graph = dir.read("t_neighbours.txt");
    EXPECT_NE(graph.find("metric manhattan\nstandardized yes\ncolumns x,y\n"), std::string::npos) << graph;
}

// One refused call: table becomes t.txt, args follow "neighbours ", and error is the whole of
// stderr, not a part of it.
struct Refusal {
    const char* name;
    std::string table;
    std::string args;
    std::string error;
};

TEST(Neighbours, RefusesWithAClearMessageAndWritesNothing) {
    // An item is not its own neighbour, so 3 items allow k up to 2 and --k 3 is the first value
    // refused. The other rows stay at k = 1 so that only the fault they are named after can stop
    // them.
    const std::vector<Refusal> refusals = {
        {"k not below the items", "1 2\n3 4\n5 6\n", "t.txt --k 3",
         "pxc neighbours: t.txt: 3 items: --k 3 needs more items than neighbours (k from 1 to 2)\n"},
        {"not a number", "1 2\n3 x\n5 6\n", "t.txt --k 1", "pxc neighbours: t.txt: line 2, field 2: 'x' is not a number; to leave that column out, name the columns to "
         "read with --columns (here --columns 1)\n"},
        {"approximate manhattan", "1 2\n3 4\n5 6\n", "t.txt --k 1 --approximate --metric manhattan",
         "pxc neighbours: --approximate serves euclidean, cosine and correlation, not manhattan\n"},
        {"cosine of a zero item", "1 2\n0 0\n5 6\n", "t.txt --k 1 --metric cosine",
         "pxc neighbours: t.txt: line 2: all features are 0, so the cosine distance of this item is undefined\n"},
    };
    for (const Refusal& refusal : refusals) {
        // A new folder for each case, so a graph found at the end can only come from that case.
        CliScratch dir;
        dir.write("t.txt", refusal.table);
        const CommandResult result = dir.pxc("neighbours " + refusal.args);
        EXPECT_EQ(result.status, 1) << refusal.name;
        EXPECT_EQ(result.err, refusal.error) << refusal.name;
        EXPECT_FALSE(std::filesystem::exists(dir.file("t_neighbours.txt"))) << refusal.name;
    }
    CliScratch dir;
    dir.write("t.txt", "1 2\n3 4\n5 6\n");
    dir.write("old.txt", "keep");
    const CommandResult existing = dir.pxc("neighbours t.txt -o old.txt --k 1");
    EXPECT_EQ(existing.status, 1);
    EXPECT_EQ(dir.read("old.txt"), "keep");
    // --force lifts the refusal for an existing file, but not for the table being read, which the
    // next call names as its own output.
    EXPECT_EQ(dir.pxc("neighbours t.txt -o old.txt --k 1 --force").status, 0);
    EXPECT_EQ(dir.pxc("neighbours t.txt -o t.txt --k 1 --force").status, 1);
    EXPECT_EQ(dir.read("t.txt"), "1 2\n3 4\n5 6\n");
}

}  // namespace
}  // namespace pxc::testing
