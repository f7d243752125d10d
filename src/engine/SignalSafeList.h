#pragma once
// A list a signal handler may walk at any moment, from any thread: entries are added
// without locks and never freed, only given back and taken again by the next user, so
// the list is as long as the most entries in use at once (no fixed capacity).
// An entry's payload is filled before the entry is published and read by the handler
// only while it is published.
#include <atomic>

namespace pxc {

template <typename Payload>
class SignalSafeList {
public:
    struct Entry {
        enum State { Free, Filling, Published, Taken };
        std::atomic<int> state{Filling};
        Payload payload;
        Entry* next = nullptr;
    };
    static_assert(std::atomic<int>::is_always_lock_free, "a signal handler needs lock-free states");

    // The process's one list of this payload, for a signal handler to find.
    static SignalSafeList& ofProcess() {
        static SignalSafeList list;
        return list;
    }

    // A free entry whose payload `fits`, or a new one; the caller fills it, then
    // publishes it.
    template <typename Fits>
    Entry* take(Fits fits) {
        for (Entry* e = m_head.load(std::memory_order_acquire); e; e = e->next) {
            int free = Entry::Free;
            if (fits(e->payload) && e->state.compare_exchange_strong(free, Entry::Filling)) return e;
        }
        auto* e = new Entry;  // kept for the life of the list, see above
        e->next = m_head.load(std::memory_order_relaxed);
        while (!m_head.compare_exchange_weak(e->next, e, std::memory_order_release, std::memory_order_relaxed)) {
        }
        return e;
    }
    static void publish(Entry* e) { e->state.store(Entry::Published, std::memory_order_release); }
    // Gives a published entry back; false when a handler has taken it meanwhile.
    static bool giveBack(Entry* e) {
        int published = Entry::Published;
        return e->state.compare_exchange_strong(published, Entry::Free);
    }

    // Calls visit(entry) for each published entry (safe in a signal handler).
    template <typename Visit>
    void forEachPublished(Visit visit) const {
        for (Entry* e = m_head.load(std::memory_order_acquire); e; e = e->next)
            if (e->state.load(std::memory_order_acquire) == Entry::Published) visit(*e);
    }

private:
    std::atomic<Entry*> m_head{nullptr};
};

}  // namespace pxc
