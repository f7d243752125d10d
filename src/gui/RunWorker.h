#pragma once
// One clustering run at a time on a worker thread, so the window stays alive while it
// computes. The run reports through a sink whose calls are queued for the GUI thread
// and replayed there, in order, on the window's own sink; the end of the run comes
// last, after every report the run made, and nothing comes after it.
#include <wx/event.h>

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/clustering.h"
#include "gui/TestHooks.h"

// How a run ended.
struct RunOutcome {
    pxc::RunStatus status = pxc::RunStatus::Completed;
    bool threw = false;   // an exception ended the run (or applying one of its reports)
    std::string failure;  // what that exception said
};

class RunWorker : public wxEvtHandler {
public:
    using Job = std::function<pxc::RunStatus(pxc::ProgressSink&)>;
    using EndHandler = std::function<void(const RunOutcome&)>;

    // `hooks`: atBoundary is called on the worker thread at each boundary.
    explicit RunWorker(const TestHooks* hooks = nullptr) : m_hooks(hooks) {}
    // A run still going is asked to stop and waited for; nothing more is delivered.
    ~RunWorker() override;
    RunWorker(const RunWorker&) = delete;
    RunWorker& operator=(const RunWorker&) = delete;

    // Starts `job` on the worker thread. Its reports go to `target` and its end to
    // `onEnd`, both on the GUI thread. False (nothing started) while a run goes on.
    bool start(Job job, pxc::ProgressSink& target, EndHandler onEnd);
    // From start() until onEnd has been called.
    bool running() const { return m_running; }
    // Asks the run to stop at its next temperature or tree node; its end comes as usual.
    void requestStop() { m_stop = true; }
    // Waits for the worker thread, then delivers here and now what it reported and its
    // end (for closing the window during a run).
    void finishNow();

private:
    class PostingSink;
    struct Item {
        std::function<void(pxc::ProgressSink&)> report;  // empty for the end
        RunOutcome outcome;
    };
    // Worker thread: queues an item and wakes the GUI thread.
    void post(Item item);
    // GUI thread: replays queued items in order, one at a time.
    void deliver();
    void end(const RunOutcome& outcome);

    const TestHooks* m_hooks;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::deque<Item> m_queue;  // guarded by m_mutex
    bool m_running = false;
    bool m_delivering = false;
    pxc::ProgressSink* m_target = nullptr;
    EndHandler m_onEnd;
    std::string m_applyFailure;  // an exception from applying a report
};
