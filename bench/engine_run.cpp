// engine_run METHOD MATRIX EXPERIMENT [-v]: runs the engine alone (no matrix check, no
// experiment parsing) with the default parameters and appends its records to
// EXPERIMENT. METHOD is spmc or sc. On stderr: the time until the first temperature
// (reading the matrix and building the neighbour graph), the number of temperatures
// and their mean time, and the total time; with -v also each temperature's time.
#include <chrono>
#include <cstdio>
#include <string>

#include "engine/clustering.h"
#include "engine/sequential_cl.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Notes when the first temperature starts and how many temperatures ran.
class TimingSink : public pxc::ProgressSink {
public:
    TimingSink(Clock::time_point start, bool verbose) : start_(start), verbose_(verbose) {}
    void gauge(int) override {}
    void status(const std::string&) override {}
    void error(const std::string& text) override { std::fprintf(stderr, "error: %s\n", text.c_str()); }
    void temperature(double T, int step) override {
        const double now = secondsSince(start_);
        if (temperatures == 0) firstTemperature = now;
        if (verbose_ && temperatures > 0)
            std::fprintf(stderr, "  T=%g took %.4f s\n", previousT_, now - previousStart_);
        previousT_ = T;
        previousStart_ = now;
        (void)step;
        ++temperatures;
    }
    double firstTemperature = 0.0;
    long temperatures = 0;

private:
    Clock::time_point start_;
    bool verbose_;
    double previousT_ = 0.0;
    double previousStart_ = 0.0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && !(argc == 5 && std::string(argv[4]) == "-v")) {
        std::fprintf(stderr, "usage: engine_run spmc|sc MATRIX EXPERIMENT [-v]\n");
        return 2;
    }
    const std::string method = argv[1];
    const pxc::ClusteringParams params;
    const Clock::time_point start = Clock::now();
    TimingSink sink(start, argc == 5);
    pxc::RunStatus status;
    if (method == "spmc") status = pxc::ClusteringAlgorithm(params, argv[2], argv[3], sink);
    else if (method == "sc") status = pxc::SequentalClusteringAlgorithm(params, argv[2], argv[3], sink);
    else {
        std::fprintf(stderr, "engine_run: unknown method %s\n", method.c_str());
        return 2;
    }
    const double total = secondsSince(start);
    const double ladder = total - sink.firstTemperature;
    std::fprintf(stderr, "read+graph %.3f s, temperatures %ld, per temperature %.4f s, total %.3f s\n",
                 sink.firstTemperature, sink.temperatures,
                 sink.temperatures > 0 ? ladder / sink.temperatures : 0.0, total);
    return status == pxc::RunStatus::Completed ? 0 : 1;
}
