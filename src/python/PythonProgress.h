#pragma once
// A run from Python: the run goes on a thread of its own while the calling thread
// waits without the GIL, so other Python threads go on meanwhile. Between waits the
// calling thread hands the run's progress to the Python callback and checks for
// signals: Ctrl-C (KeyboardInterrupt) or an exception of the callback asks the run to
// stop and is raised once the run has cleaned up.
#include <pybind11/pybind11.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "engine/ProgressSink.h"

namespace pxc::python {

class PythonProgress : public ProgressSink {
public:
    void gauge(int) override {}
    void status(const std::string& text) override;
    // Errors reach Python as the exception of the run's outcome.
    void error(const std::string&) override {}
    void temperature(double T, int step) override;
    void treeNode(long long node, int points) override;
    bool stopRequested() const override { return stop_.load(); }

    // Runs `work` (which reports to this sink) on its own thread; `callback`, unless
    // None, gets one dict per progress event on the calling thread, and the run waits
    // at each event until the callback has had it, so a callback that raises stops the
    // run at the next temperature or tree node.
    void runWaiting(const std::function<void()>& work, const pybind11::object& callback);

private:
    struct Event {
        explicit Event(const char* what) : kind(what) {}
        const char* kind;
        double T = 0;
        long long number = 0;  // step or node
        int points = 0;
        std::string text;
    };
    void push(Event event);
    static pybind11::dict toDict(const Event& event);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Event> events_;
    bool done_ = false;
    bool handOver_ = false;  // the run waits for each event to be handled
    unsigned long long pushed_ = 0;
    unsigned long long handled_ = 0;
    std::atomic<bool> stop_{false};
};

}  // namespace pxc::python
