#pragma once

// A blocking call that must return, checked without a bound on its speed: when it has not
// returned after a generous time (a hang, not a slow machine), the test program ends with
// a message naming the call, instead of running on until CTest's timeout kills it. How
// fast such calls are is measured in bench/.
//
//     {
//         const Watchdog dog("stop()");
//         watcher.stop();
//     }

#include <QtGlobal>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace quorix::test {

class Watchdog
{
public:
    explicit Watchdog(const char* what, std::chrono::seconds limit = std::chrono::seconds(120))
        : m_thread([this, what, limit] {
              std::unique_lock lock(m_mutex);
              if (!m_returned.wait_for(lock, limit, [this] { return m_done; }))
                  qFatal("%s has not returned after %lld s", what,
                         static_cast<long long>(limit.count()));
          })
    {
    }
    ~Watchdog()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_returned.notify_all();
        m_thread.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_returned;
    bool m_done = false;
    std::thread m_thread; // last: it starts once the members above exist
};

} // namespace quorix::test
