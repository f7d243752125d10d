#pragma once
// While an object of this class lives, the system refuses every new thread of the
// process, as it does under a limit on processes or on memory: threads are started
// with a default stack larger than the address space. Lets a test show what the
// program does when it cannot have the threads it asks for.
#include <pthread.h>

#include <cstddef>

namespace pxc::testing {

class NoNewThreads {
public:
    NoNewThreads() {
        pthread_getattr_default_np(&m_before);
        pthread_attr_t attr;
        pthread_attr_init(&attr);
        pthread_attr_setstacksize(&attr, std::size_t(1) << 50);
        pthread_setattr_default_np(&attr);
        pthread_attr_destroy(&attr);
    }
    ~NoNewThreads() {
        pthread_setattr_default_np(&m_before);
        pthread_attr_destroy(&m_before);
    }
    NoNewThreads(const NoNewThreads&) = delete;
    NoNewThreads& operator=(const NoNewThreads&) = delete;

private:
    pthread_attr_t m_before;
};

}  // namespace pxc::testing
