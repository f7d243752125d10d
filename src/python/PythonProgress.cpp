/*
 * Runs work on a second thread and carries its progress events to a Python callback on the calling
 * thread. Reports go through push into a queue; runWaiting takes them out in batches, calls the
 * callback and confirms them by count. One mutex guards the queue, the counters and the end flag,
 * and one condition variable wakes both sides. Nothing resets the end and stop flags, so an object
 * serves a single run.
 */
#include "python/PythonProgress.h"

#include <chrono>
#include <exception>
#include <thread>

namespace py = pybind11;

namespace pxc::python {

namespace {

// How often the waiting thread looks for Ctrl-C when the run reports nothing.
constexpr std::chrono::milliseconds kSignalCheck(100);

}  // namespace

void PythonProgress::push(Event event) {
    std::unique_lock<std::mutex> lock(mutex_);
    events_.push_back(std::move(event));
    // The event's running number: the third event waits until handled_ reaches 3. A stop request
    // also ends the wait, so the run can get on to finishing.
    const unsigned long long mine = ++pushed_;
    changed_.notify_all();
    if (handOver_) changed_.wait(lock, [&] { return handled_ >= mine || stop_.load(); });
}

void PythonProgress::status(const std::string& text) {
    Event event("status");
    event.text = text;
    push(std::move(event));
}

void PythonProgress::temperature(double T, int step) {
    Event event("temperature");
    event.T = T;
    event.number = step;
    push(std::move(event));
}

void PythonProgress::treeNode(long long node, int points) {
    Event event("node");
    event.number = node;
    event.points = points;
    push(std::move(event));
}

py::dict PythonProgress::toDict(const Event& event) {
    py::dict d;
    d["kind"] = event.kind;
    // The kind is a C string, so it is converted to compare the text rather than the pointers.
    if (std::string(event.kind) == "temperature") {
        d["T"] = event.T;
        d["step"] = event.number;
    } else if (std::string(event.kind) == "node") {
        d["node"] = event.number;
        d["points"] = event.points;
    } else {
        d["text"] = event.text;
    }
    return d;
}

void PythonProgress::runWaiting(const std::function<void()>& work, const py::object& callback) {
    // Set before the thread starts, so the first event already sees it.
    handOver_ = !callback.is_none();
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            // An exception leaving a thread would end the process, so it is kept and raised again
            // after the join.
            failure = std::current_exception();
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        changed_.notify_all();
    });
    // The first exception (Ctrl-C, or one of the callback) stops the run; it is
    // raised once the run is over, and no more progress is handed on meanwhile.
    std::exception_ptr raised;
    for (bool finished = false; !finished;) {
        std::deque<Event> batch;
        {
            // The GIL is released before the mutex is taken and regained after it is freed, so
            // this wait does not hold up other Python threads.
            py::gil_scoped_release release;
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait_for(lock, kSignalCheck, [this] { return done_ || !events_.empty(); });
            batch.swap(events_);
            // Read under the same lock as the swap, so the last events are in the batch when the
            // loop ends.
            finished = done_;
        }
        if (!raised) {
            try {
                if (!callback.is_none())
                    for (const Event& event : batch) callback(toDict(event));
                if (PyErr_CheckSignals() != 0) throw py::error_already_set();
            } catch (...) {
                raised = std::current_exception();
                stop_ = true;
            }
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Dropped events count as handled too, or a reporting thread could wait forever.
            handled_ += batch.size();
        }
        changed_.notify_all();
    }
    {
        py::gil_scoped_release release;
        worker.join();
    }
    // Takes precedence over a failure of the run, which may merely follow from the stop.
    if (raised) std::rethrow_exception(raised);
    if (failure) std::rethrow_exception(failure);
}

}  // namespace pxc::python
