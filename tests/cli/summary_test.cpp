// `pxc summary`: one tab-separated line per experiment with its parameters, extent,
// suggestion and state, in the order given; and examples/sweep.sh, which sweeps,
// runs and summarises the example without the desktop.
#include <algorithm>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "cli/cli_fixtures.h"
#include "report/report_fixture.h"
#include "files/ExperimentFile.h"
#include "files/RunLock.h"

namespace pxc {
namespace {

using testing::CliScratch;

std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    if (!line.empty() && line.back() == '\t') fields.push_back("");
    return fields;
}

// The table as rows of fields by column name.
std::vector<std::map<std::string, std::string>> table(const std::string& out) {
    std::stringstream in(out);
    std::string line;
    std::getline(in, line);
    const std::vector<std::string> header = splitTabs(line);
    std::vector<std::map<std::string, std::string>> rows;
    while (std::getline(in, line)) {
        const std::vector<std::string> fields = splitTabs(line);
        EXPECT_EQ(fields.size(), header.size()) << line;
        std::map<std::string, std::string> row;
        for (std::size_t k = 0; k < header.size() && k < fields.size(); ++k) row[header[k]] = fields[k];
        rows.push_back(row);
    }
    return rows;
}

TEST(PxcSummary, OneLinePerExperimentWithItsState) {
    CliScratch dir;
    for (const char* name : {"four_groups_300.txt", "three_groups_60.txt", "spmc_four_groups.txt", "sc_three_groups.txt"})
        dir.write(name, testing::exampleFile(name));
    ASSERT_EQ(dir.pxc("run -q spmc_four_groups.txt").status, 0);
    ASSERT_EQ(dir.pxc("run -q sc_three_groups.txt").status, 0);
    dir.write("fresh.txt", testing::exampleFile("spmc_four_groups.txt") + "\n\n");  // empty lines are no results
    const std::string run = dir.read("spmc_four_groups.txt");
    dir.write("cut.txt", run.substr(0, run.size() - 200));
    dir.write("running.txt", testing::exampleFile("spmc_four_groups.txt"));
    dir.write("not_an_experiment.txt", "hello\n");
    RunLock lock;  // this process holds the run lock of running.txt
    std::string error;
    ASSERT_TRUE(lock.acquire(dir.file("running.txt"), error)) << error;

    const auto r = dir.pxc("summary spmc_four_groups.txt sc_three_groups.txt fresh.txt cut.txt running.txt "
                           "not_an_experiment.txt");
    EXPECT_EQ(r.status, 1) << r.err;  // one file is no experiment
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
              "file\tmethod\tk\tmins\tmin-steps\tq\tmc\tthreshold\ttmin\ttmax\tnt-steps\tdelta-tmin\ttolerance\t"
              "points\ttemperatures\tsuggested_T\tclusters\tassigned\tnodes\tleaves\tstate");
    const auto rows = table(r.out);
    ASSERT_EQ(rows.size(), 6u) << r.out;
    struct Expected {
        const char* file;
        const char* method;
        const char* points;
        const char* state;
    };
    const Expected expected[] = {
        {"spmc_four_groups.txt", "superparamagnetic", "300", "complete"},
        {"sc_three_groups.txt", "sequential", "60", "complete"},
        {"fresh.txt", "superparamagnetic", "", "fresh"},
        {"cut.txt", "superparamagnetic", "", "incomplete"},
        {"running.txt", "superparamagnetic", "", "being run"},
        {"not_an_experiment.txt", "", "", "unreadable"},
    };
    for (std::size_t k = 0; k < rows.size(); ++k) {
        EXPECT_EQ(rows[k].at("file"), expected[k].file);
        EXPECT_EQ(rows[k].at("method"), expected[k].method) << expected[k].file;
        EXPECT_EQ(rows[k].at("points"), expected[k].points) << expected[k].file;
        EXPECT_EQ(rows[k].at("state"), expected[k].state) << expected[k].file;
    }
    EXPECT_EQ(rows[0].at("k"), "5");
    EXPECT_EQ(rows[0].at("threshold"), "0.7");
    EXPECT_FALSE(rows[0].at("temperatures").empty());
    // The suggestion as pxc suggest gives it, with its clusters and points assigned.
    const std::string suggest = dir.pxc("suggest spmc_four_groups.txt").out;
    EXPECT_EQ(rows[0].at("suggested_T"), suggest.substr(0, suggest.find(' ')));
    EXPECT_EQ(rows[0].at("clusters"), "4");
    EXPECT_NE(suggest.find(rows[0].at("assigned") + " of 300 points"), std::string::npos) << suggest;
    EXPECT_EQ(rows[1].at("leaves"), "3");
    EXPECT_EQ(rows[1].at("nodes"), "5");
    EXPECT_EQ(rows[1].at("suggested_T"), "");
    // Why a file is incomplete or unreadable, on stderr.
    EXPECT_NE(r.err.find("cut.txt: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("not_an_experiment.txt"), std::string::npos) << r.err;
    EXPECT_EQ(dir.pxc("summary").status, 2);
}

TEST(SweepExample, SweepsRunsSummarisesAndLabels) {
    CliScratch dir;
    const auto r = pxc::testing::runCommand("JOBS=2 PXC='" PXC_BIN_DIR "/pxc' '" PXC_SOURCE_DIR
                                            "/examples/sweep.sh' '" + dir.file("out") + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    const auto rows = table(dir.read("out/summary.tsv"));
    ASSERT_EQ(rows.size(), 12u);
    for (const auto& row : rows) {
        EXPECT_EQ(row.at("state"), "complete") << row.at("file");
        EXPECT_EQ(row.at("points"), "300") << row.at("file");
    }
    EXPECT_EQ(rows[0].at("file"), "runs/four_groups_300_spmc_k5_q10_threshold0.6.txt");
    EXPECT_EQ(rows[11].at("file"), "runs/four_groups_300_spmc_k15_q20_threshold0.7.txt");
    const std::string labels = dir.read("out/best_labels.csv");
    EXPECT_EQ(labels.rfind("point,cluster\n", 0), 0u) << labels.substr(0, 100);
    EXPECT_EQ(std::count(labels.begin(), labels.end(), '\n'), 301);
}

}  // namespace
}  // namespace pxc
