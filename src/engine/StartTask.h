#pragma once
// Work handed to a thread of its own. Where the system gives no new thread (a limit
// on processes or on memory), the work runs instead on the thread that asks for its
// result, when it asks: the same result, only not in parallel. Every piece of work
// the engine and the file writers spread over the cores starts here.
#include <future>
#include <memory>
#include <system_error>
#include <type_traits>
#include <utility>

namespace pxc {

// The result of `work()`; the future waits for a running thread when destroyed, as one
// from std::async does, and a future not started on a thread runs the work on get()
// or wait() (never, when dropped unasked).
template <typename Work>
auto startTask(Work work) -> std::future<std::invoke_result_t<Work&>> {
    // Held apart from the thread's state: a thread that cannot be started would take
    // the work down with it.
    auto shared = std::make_shared<Work>(std::move(work));
    try {
        return std::async(std::launch::async, [shared] { return (*shared)(); });
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, [shared] { return (*shared)(); });
    }
}

}  // namespace pxc
