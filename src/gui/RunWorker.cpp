#include "gui/RunWorker.h"

#include <exception>
#include <system_error>
#include <utility>

// The sink the run calls on the worker thread: every call becomes a queued item.
class RunWorker::PostingSink : public pxc::ProgressSink {
public:
    explicit PostingSink(RunWorker& worker) : m_worker(worker) {}
    void gauge(int value) override {
        m_worker.post({[value](pxc::ProgressSink& s) { s.gauge(value); }, {}});
    }
    void status(const std::string& text) override {
        m_worker.post({[text](pxc::ProgressSink& s) { s.status(text); }, {}});
    }
    void error(const std::string& text) override {
        m_worker.post({[text](pxc::ProgressSink& s) { s.error(text); }, {}});
    }
    void temperature(double T, int step) override {
        m_worker.post({[T, step](pxc::ProgressSink& s) { s.temperature(T, step); }, {}});
    }
    void treeNode(long long node, int points) override {
        m_worker.post({[node, points](pxc::ProgressSink& s) { s.treeNode(node, points); }, {}});
    }
    bool stopRequested() const override {
        ++m_boundaries;
        const TestHooks* hooks = m_worker.m_hooks;
        if (hooks && hooks->atBoundary) hooks->atBoundary(m_boundaries, m_worker.m_stop);
        return m_worker.m_stop;
    }

private:
    RunWorker& m_worker;
    mutable int m_boundaries = 0;
};

RunWorker::~RunWorker() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
}

bool RunWorker::start(Job job, pxc::ProgressSink& target, EndHandler onEnd) {
    if (m_running) return false;
    if (m_thread.joinable()) m_thread.join();
    m_running = true;
    m_stop = false;
    m_target = &target;
    m_onEnd = std::move(onEnd);
    m_applyFailure.clear();
    try {
        m_thread = std::thread([this, job = std::move(job)] {
            PostingSink sink(*this);
            RunOutcome outcome;
            try {
                outcome.status = job(sink);
            } catch (const std::exception& e) {
                outcome.threw = true;
                outcome.failure = e.what();
            } catch (...) {
                outcome.threw = true;
                outcome.failure = "unknown error";
            }
            post({nullptr, outcome});
        });
    } catch (const std::system_error& e) {
        // The run would freeze the window on this thread: it ends at once, as a failure
        // that says why, and nothing has been written.
        RunOutcome outcome;
        outcome.threw = true;
        outcome.failure = std::string("the system gave no thread to run it on (") + e.what() +
                          "); close other programs or raise the limit on processes";
        post({nullptr, outcome});
    }
    return true;
}

void RunWorker::post(Item item) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back(std::move(item));
    }
    CallAfter([this] { deliver(); });
}

void RunWorker::deliver() {
    // A report may show a modal message box, whose event loop calls this again; the
    // outer call goes on with the queue afterwards, so the order holds.
    if (m_delivering) return;
    m_delivering = true;
    while (m_running) {
        Item item;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_queue.empty()) break;
            item = std::move(m_queue.front());
            m_queue.pop_front();
        }
        if (!item.report) {
            end(item.outcome);
            break;
        }
        try {
            item.report(*m_target);
        } catch (const std::exception& e) {
            // The window could not show the progress: the run stops and counts as failed.
            if (m_applyFailure.empty()) m_applyFailure = e.what();
            m_stop = true;
        }
    }
    m_delivering = false;
}

void RunWorker::end(const RunOutcome& outcome) {
    if (m_thread.joinable()) m_thread.join();
    RunOutcome result = outcome;
    if (!result.threw && !m_applyFailure.empty()) {
        result.threw = true;
        result.failure = m_applyFailure;
    }
    m_running = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.clear();
    }
    EndHandler onEnd = std::move(m_onEnd);
    m_onEnd = nullptr;
    if (onEnd) onEnd(result);
}

void RunWorker::finishNow() {
    if (!m_running) return;
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    m_delivering = false;  // a report being delivered further out is given up
    deliver();
}
